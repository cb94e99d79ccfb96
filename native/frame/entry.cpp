// Library entry points and the natives that need no value record, refused overloads included.
#include <jni.h>

#include "com_tesk_vx_VarnixJNI.h"
#include "call.h"
#include "errors.h"
#include "numbers.h"
#include "runtime.h"

using namespace vx;

extern "C" {

// Nothing is looked up or cached at load time; every cache fills on first use.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
{
    return JNI_VERSION_1_2;
}

// The class caches live until the process ends; nothing is released and no Java code runs.
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetLastErrorCode(JNIEnv*, jclass)
{
    return resultToInt(VxGetLastErrorCode());
}

JNIEXPORT void JNICALL Java_com_tesk_vx_VarnixJNI_vxSetLastErrorCode(JNIEnv*, jclass, jint code)
{
    VxSetLastErrorCode(intBits(code));
}

JNIEXPORT jlong JNICALL Java_com_tesk_vx_VarnixJNI_vxGetVersion(JNIEnv*, jclass, jlong handle)
{
    return u32ToLong(VxGetVersion(handleToRuntime(handle)));
}

// Kept for callers of older bindings that loaded the runtime explicitly; there is nothing to do.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxLoadLib(JNIEnv*, jclass)
{
    return 0;
}

}  // extern "C"

// The overloads the bridge never serves: none of their arguments is read.
static jint refusedOverload()
{
    return resultToInt(refuse(kRefused));
}

extern "C" {

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCreateLicenseFile(JNIEnv*, jclass, jlong, jlong, jstring)
{
    return refusedOverload();
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXENABLING_1WRITEADD_2(
    JNIEnv*, jclass, jlong, jlong, jobject, jobject)
{
    return refusedOverload();
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXENABLING_1WRITEATTACHDETACH_2(
    JNIEnv*, jclass, jlong, jlong, jobject, jobject)
{
    return refusedOverload();
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXENABLING_1WRITEDELETE_2(
    JNIEnv*, jclass, jlong, jlong, jobject, jobject)
{
    return refusedOverload();
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXENABLING_1WRITEUPDATE_2(
    JNIEnv*, jclass, jlong, jlong, jobject, jobject)
{
    return refusedOverload();
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXENABLING_1ENABLEBLOCKITEM_1LIST_2(
    JNIEnv*, jclass, jlong, jlong, jobject)
{
    return refusedOverload();
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXENABLING_1WRITEADD_2_3B(
    JNIEnv*, jclass, jlong, jlong, jobject, jbyteArray)
{
    return refusedOverload();
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXENABLING_1WRITEATTACHDETACH_2_3B(
    JNIEnv*, jclass, jlong, jlong, jobject, jbyteArray)
{
    return refusedOverload();
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXENABLING_1WRITEDELETE_2_3B(
    JNIEnv*, jclass, jlong, jlong, jobject, jbyteArray)
{
    return refusedOverload();
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1BOXPASSWORD_2_3B(
    JNIEnv*, jclass, jlong, jlong, jobject, jbyteArray)
{
    return refusedOverload();
}

}  // extern "C"
