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

extern "C" {

// The handle comes back zero-extended; nothing is written back into the Java object.
JNIEXPORT jlong JNICALL Java_com_tesk_vx_VarnixJNI_vxAccess(JNIEnv* env, jclass, jlong ctrl, jobject access)
{
    NativeCall call(env);
    if (!access) return refuse(kMissingArgument);
    WipedRecord<VXACCESS> rec;
    if (!fromJava(env, access, rec.get())) return 0;
    return u32ToLong(VxAccess(lo32(ctrl), rec.get()));
}

// The handle comes back zero-extended; nothing is written back into the Java object.
JNIEXPORT jlong JNICALL Java_com_tesk_vx_VarnixJNI_vxAccess2(JNIEnv* env, jclass, jlong ctrl, jobject access)
{
    NativeCall call(env);
    if (!access) return refuse(kMissingArgument);
    WipedRecord<VXACCESS2> rec;
    if (!fromJava(env, access, rec.get())) return 0;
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
    const StringUtfChars chars(env, text);
    if (!chars.get()) return 0;  // OutOfMemoryError is pending
    return resultToInt(VxBorrow(handleToRuntime(handle), lo32(ctrl), chars.get()));
}

// A zero result leaves the Java object untouched.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfoBorrowClient(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                        jobject client)
{
    NativeCall call(env);
    if (!client) return refuse(kMissingArgument);
    return queryRecord<VXBORROWCLIENT>(env, handle, ctrl, client, WriteBack::OnSuccess);
}

// A zero result leaves the Java object untouched, its time objects included.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfoBorrowData(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                      jobject data)
{
    NativeCall call(env);
    if (!data) return refuse(kMissingArgument);
    return queryRecord<VXBORROWDATA>(env, handle, ctrl, data, WriteBack::OnSuccess);
}

// The sized list of borrowed items: every size the runtime answers is passed on as the buffer's
// capacity, the result is the number of items the runtime filled even when the array holds
// fewer, and a failed allocation or second call returns 0.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfoBorrowItems(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                       jobjectArray items)
{
    NativeCall call(env);
    static constexpr SizedListPolicy kPolicy{true, false, false, false};
    return querySizedList<VXBORROWITEM>(env, handle, ctrl, items, kPolicy);
}

}  // extern "C"
