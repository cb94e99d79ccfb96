// The overloads the bridge never serves: each refuses with last-error 304 and reads no argument.
#include <jni.h>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/errors.h"

using namespace vx;

extern "C" {

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCreateLicenseFile(JNIEnv*, jclass, jlong, jlong, jstring)
{
    return refuse(kRefused);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXENABLING_1WRITEADD_2(
    JNIEnv*, jclass, jlong, jlong, jobject, jobject)
{
    return refuse(kRefused);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXENABLING_1WRITEATTACHDETACH_2(
    JNIEnv*, jclass, jlong, jlong, jobject, jobject)
{
    return refuse(kRefused);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXENABLING_1WRITEDELETE_2(
    JNIEnv*, jclass, jlong, jlong, jobject, jobject)
{
    return refuse(kRefused);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXENABLING_1WRITEUPDATE_2(
    JNIEnv*, jclass, jlong, jlong, jobject, jobject)
{
    return refuse(kRefused);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXENABLING_1ENABLEBLOCKITEM_1LIST_2(
    JNIEnv*, jclass, jlong, jlong, jobject)
{
    return refuse(kRefused);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXENABLING_1WRITEADD_2_3B(
    JNIEnv*, jclass, jlong, jlong, jobject, jbyteArray)
{
    return refuse(kRefused);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXENABLING_1WRITEATTACHDETACH_2_3B(
    JNIEnv*, jclass, jlong, jlong, jobject, jbyteArray)
{
    return refuse(kRefused);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXENABLING_1WRITEDELETE_2_3B(
    JNIEnv*, jclass, jlong, jlong, jobject, jbyteArray)
{
    return refuse(kRefused);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1BOXPASSWORD_2_3B(
    JNIEnv*, jclass, jlong, jlong, jobject, jbyteArray)
{
    return refuse(kRefused);
}

}  // extern "C"
