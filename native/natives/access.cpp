// Access and borrowing: opening, checking and releasing accesses, borrowing licences and
// reading back what was borrowed.
#include <jni.h>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "natives/query.h"
#include "records/access.h"

using namespace vx;

namespace {

constexpr uint32_t kBorrowItemSize = sizeof(VXBORROWITEM);

constexpr uint32_t min3(uint32_t a, uint32_t b, uint32_t c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }

}  // namespace

extern "C" {

// The handle comes back zero-extended; nothing is written back into the Java object.
JNIEXPORT jlong JNICALL Java_com_tesk_vx_VarnixJNI_vxAccess(JNIEnv* env, jclass, jlong ctrl, jobject access)
{
    NativeCall call(env);
    if (!access) return refuse(kMissingArgument);
    WipedRecord<VXACCESS> rec;
    if (!fromJava<VXACCESS>(env, access, rec.get())) return 0;
    return u32ToLong(VxAccess(lo32(ctrl), rec.get()));
}

// The handle comes back zero-extended; nothing is written back into the Java object.
JNIEXPORT jlong JNICALL Java_com_tesk_vx_VarnixJNI_vxAccess2(JNIEnv* env, jclass, jlong ctrl, jobject access)
{
    NativeCall call(env);
    if (!access) return refuse(kMissingArgument);
    WipedRecord<VXACCESS2> rec;
    if (!fromJava<VXACCESS2>(env, access, rec.get())) return 0;
    return u32ToLong(VxAccess2(lo32(ctrl), rec.get()));
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxRelease(JNIEnv*, jclass, jlong handle)
{
    return resultToInt(VxRelease(handleToRuntime(handle)));
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCheckBox(JNIEnv*, jclass, jlong handle)
{
    return resultToInt(VxCheckBox(handleToRuntime(handle)));
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxRevalidateBox(JNIEnv*, jclass, jlong handle, jlong ctrl)
{
    return resultToInt(VxRevalidateBox(handleToRuntime(handle), lo32(ctrl)));
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCheckEvents(JNIEnv*, jclass, jlong events)
{
    return resultToInt(VxCheckEvents(lo32(events)));
}

// The text goes over in its modified UTF-8 form; a null or empty string passes an empty text.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxBorrow(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                           jstring text)
{
    NativeCall call(env);
    static const char kEmpty[] = "";
    const char* chars = nullptr;
    if (text && env->GetStringLength(text) > 0) {
        chars = env->GetStringUTFChars(text, nullptr);
        if (!chars) return 0;  // OutOfMemoryError is pending
    }
    const uint32_t result = VxBorrow(handleToRuntime(handle), lo32(ctrl), chars ? chars : kEmpty);
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return resultToInt(result);
}

// A zero result leaves the Java object untouched.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfoBorrowClient(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                        jobject client)
{
    NativeCall call(env);
    if (!client) return refuse(kMissingArgument);
    return queryRecord<VXBORROWCLIENT>(env, handle, ctrl, client, WriteBack::OnSuccess, toJava<VXBORROWCLIENT>);
}

// A zero result leaves the Java object untouched, its time objects included.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfoBorrowData(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                      jobject data)
{
    NativeCall call(env);
    if (!data) return refuse(kMissingArgument);
    return queryRecord<VXBORROWDATA>(env, handle, ctrl, data, WriteBack::OnSuccess, toJava<VXBORROWDATA>);
}

// Asks for the list's byte size S, then for the list in a buffer of S bytes, and returns the
// number of items the runtime filled (its byte count / 64), also when the array holds fewer;
// a null array returns S / 64 without the second call. Null elements receive new objects.
// Items are taken only from inside the buffer, whatever byte count the second call reports.
// All counts are unsigned 32-bit byte counts divided by 64, so they never look negative. A size
// beyond what the bridge allocates on the runtime's word is refused with 108, like a failed
// allocation.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfoBorrowItems(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                       jobjectArray items)
{
    NativeCall call(env);
    if (items && !cacheIds<VXBORROWITEM>(env)) return 0;
    const uint64_t h = handleToRuntime(handle);
    const uint32_t c = lo32(ctrl);
    const uint32_t size = VxGetInfo(h, c, nullptr, 0);
    if (!size) return 0;
    if (!items) return resultToInt(size / kBorrowItemSize);

    if (size > kMaxRuntimeSizedBuffer) return refuse(kNoMemory);
    HeapBuffer buffer(size, Wipe::No);
    if (!buffer.ok()) return refuse(kNoMemory);
    const uint32_t filled = VxGetInfo(h, c, buffer.data(), size) / kBorrowItemSize;
    if (!filled) return 0;

    const uint32_t m = min3(filled, size / kBorrowItemSize, static_cast<uint32_t>(env->GetArrayLength(items)));
    const auto* list = reinterpret_cast<const VXBORROWITEM*>(buffer.data());
    for (uint32_t i = 0; i < m; ++i) {
        LocalRef<jobject> item(env, elementForWrite(env, items, static_cast<jsize>(i), gVXBORROWITEM));
        if (!item || !toJava<VXBORROWITEM>(env, &list[i], item.get())) return 0;
    }
    return resultToInt(filled);
}

}  // extern "C"
