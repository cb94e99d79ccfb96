// Entry information queries: the vxGetInfo forms of one box entry, the internal references of an
// entry (singly and as a list), a cloud licence and an enabling lookup entry. Each form only
// picks the record; the caller's control chooses the entry and the report.
#include <jni.h>

#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "natives/query.h"
#include "records/entries.h"

using namespace vx;

namespace {

constexpr uint32_t kInternalEntrySize = sizeof(VXINTERNALENTRYINFO);

}  // namespace

extern "C" {

// Written back after every call: a failed call leaves zeros (or what the runtime left). Times
// whose fields are null stay null.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXBOXENTRY_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXBOXENTRY>(env, handle, ctrl, info, WriteBack::Always, toJava<VXBOXENTRY>);
}

// Written back only after a non-zero result; null times other than activationTime are created.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo_1vxbe2(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                   jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXBOXENTRY2>(env, handle, ctrl, info, WriteBack::OnSuccess, toJava<VXBOXENTRY2>);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXINTERNALENTRYINFO_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXINTERNALENTRYINFO>(env, handle, ctrl, info, WriteBack::OnSuccess,
                                            toJava<VXINTERNALENTRYINFO>);
}

// The two texts replace the String fields after a non-zero result.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo_1vxci(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                  jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXCLOUDLICENSEINFO>(env, handle, ctrl, info, WriteBack::OnSuccess, toJava<VXCLOUDLICENSEINFO>);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXENABLING_1ENABLELOOKUPENTRY_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXENABLING_ENABLELOOKUPENTRY>(env, handle, ctrl, info, WriteBack::OnSuccess,
                                                     toJava<VXENABLING_ENABLELOOKUPENTRY>);
}

// Asks for the list's byte size, then for the list in a buffer of k whole records, and returns
// the number of records of the second answer, lowered to the array's length; a null array
// returns k without the second call. A failed second call, or a buffer that cannot be allocated
// or passes the limit of what the bridge allocates on the runtime's word (last-error 108),
// returns k and writes nothing. Records are taken only from inside the buffer, whatever byte
// count the second call reports; elements beyond them keep their values.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo_1iei(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                 jobjectArray entries)
{
    NativeCall call(env);
    const uint32_t length = lengthOf(env, entries);
    if (length && !cacheIds<VXINTERNALENTRYINFO>(env)) return 0;
    const uint64_t h = handleToRuntime(handle);
    const uint32_t c = lo32(ctrl);
    const uint32_t size = VxGetInfo(h, c, nullptr, 0);
    if (!size) return 0;
    // A size of 1 to 15 bytes gives k = 0 but still asks again, as any non-zero one does.
    const uint32_t k = size / kInternalEntrySize;
    if (!entries) return resultToInt(k);
    // A list beyond what the bridge allocates on the runtime's word counts as one that cannot be.
    const size_t bytes = size_t{k} * kInternalEntrySize;
    HeapBuffer buffer(bytes <= kMaxRuntimeSizedBuffer ? bytes : 0, Wipe::No);
    if (!buffer.ok() || buffer.size() != bytes) {
        refuse(kNoMemory);
        return resultToInt(k);
    }
    const uint32_t second = VxGetInfo(h, c, buffer.data(), k * kInternalEntrySize);
    if (!second) return resultToInt(k);
    const uint32_t m = minU32(second / kInternalEntrySize, length);
    fillElements(env, entries, reinterpret_cast<const VXINTERNALENTRYINFO*>(buffer.data()), minU32(m, k),
                 toJava<VXINTERNALENTRYINFO>);
    return resultToInt(m);
}

}  // extern "C"
