// Licence information and entry data lists: vxGetLicenseInfo, the VXENTRYDATA[] form of
// vxGetInfo and vxGetInfo_ec. Each sizes its buffer from the caller's array, fills at most as
// many elements as the array has, and constructs only the elements that are null.
#include <jni.h>

#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/call.h"
#include "frame/idcache.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "records/licence.h"
#include "records/shared.h"

using namespace vx;

namespace {

constexpr uint32_t kU32Max = 0xFFFFFFFFu;
constexpr uint32_t kEntryDataSize = sizeof(VXENTRYDATA);
constexpr uint32_t kContextSize = sizeof(VXENABLING_CONTEXT);

constexpr uint32_t minU32(uint32_t a, uint32_t b) { return a < b ? a : b; }

// The array's length as a count of records, 0 for a null array.
uint32_t lengthOf(JNIEnv* env, jobjectArray array)
{
    return array ? static_cast<uint32_t>(env->GetArrayLength(array)) : 0;
}

// Writes records 0 .. m - 1 into elements 0 .. m - 1; a null element first receives a new object
// of the record's class. Stops at the first Java error (a constructor that threw, or an array
// that does not take the new object), which then reaches the caller.
template <class Rec>
void fillElements(JNIEnv* env, jobjectArray entries, RecordType& type, const Rec* records, uint32_t m,
                  bool (*write)(JNIEnv*, const Rec*, jobject))
{
    for (uint32_t i = 0; i < m; ++i) {
        const auto index = static_cast<jsize>(i);
        LocalRef<jobject> element(env, env->GetObjectArrayElement(entries, index));
        if (javaFailed(env)) return;
        LocalRef<jobject> created(env, element ? nullptr : newRecordObject(env, type));
        if (!element) {
            if (!created) return;
            env->SetObjectArrayElement(entries, index, created.get());
            if (javaFailed(env)) return;
        }
        if (!write(env, &records[i], element ? element.get() : created.get())) return;
    }
}

}  // namespace

extern "C" {

// The capacity is the array's length in records; the result, the number of licences, may be
// larger and is returned as it is.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetLicenseInfo(JNIEnv* env, jclass, jlong handle,
                                                                  jobjectArray entries)
{
    NativeCall call(env);
    const uint32_t n = lengthOf(env, entries);
    // An empty array still passes a valid address with a capacity of 0.
    HeapBuffer buffer(size_t{n} * sizeof(VXLICENSEINFO), Wipe::No);
    const bool hasBuffer = entries && buffer.ok();
    const uint32_t capacity = hasBuffer ? n : 0;
    const uint32_t result = VxGetLicenseInfo(handleToRuntime(handle), hasBuffer ? buffer.data() : nullptr, capacity);
    if (hasBuffer && cacheIds_VXLICENSEINFO(env)) {
        fillElements(env, entries, gVXLICENSEINFO, reinterpret_cast<const VXLICENSEINFO*>(buffer.data()),
                     minU32(result, capacity), toJava_VXLICENSEINFO);
    }
    return resultToInt(result);
}

// The capacity and the result are in bytes; the native returns the number of whole records the
// runtime reports, which may exceed the array's length.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJ_3Lcom_tesk_vx_Varnix_00024VXENTRYDATA_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobjectArray entries)
{
    NativeCall call(env);
    // The byte capacity is a u32: an array beyond what it can describe is used up to that size.
    const uint32_t n = minU32(lengthOf(env, entries), kU32Max / kEntryDataSize);
    HeapBuffer buffer(size_t{n} * kEntryDataSize, Wipe::Yes);
    uint32_t result;
    if (n > 0 && buffer.ok()) {
        result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), buffer.data(), n * kEntryDataSize);
        if (result && cacheIds_VXENTRYDATA(env)) {
            fillElements(env, entries, gVXENTRYDATA, reinterpret_cast<const VXENTRYDATA*>(buffer.data()),
                         minU32(result / kEntryDataSize, n), toJava_VXENTRYDATA);
        }
    } else {
        result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), nullptr, 0);
    }
    return resultToInt(result / kEntryDataSize);
}

// As the VXENTRYDATA[] form, for enabling contexts; the texts are appended to the elements'
// StringBuffer fields.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo_1ec(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                               jobjectArray entries)
{
    NativeCall call(env);
    uint32_t n = minU32(lengthOf(env, entries), kU32Max / kContextSize);
    HeapBuffer buffer(size_t{n} * kContextSize, Wipe::Yes);
    if (!buffer.ok()) n = 0;
    const uint32_t result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), n ? buffer.data() : nullptr,
                                      n * kContextSize);
    if (result && cacheIds_VXENABLING_CONTEXT(env)) {
        fillElements(env, entries, gVXENABLING_CONTEXT, reinterpret_cast<const VXENABLING_CONTEXT*>(buffer.data()),
                     minU32(result / kContextSize, n), toJava_VXENABLING_CONTEXT);
    }
    return resultToInt(result / kContextSize);
}

}  // extern "C"
