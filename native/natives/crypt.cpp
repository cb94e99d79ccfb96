// Cryptography: encryption and decryption in place with entry keys (vxCrypt, vxCrypt2,
// vxCryptSim, vxCryptSim2, vxCryptEcies), digests, signatures, public keys, secure data and the
// keys and data of product item options. Every record lives in a WipedRecord and every byte[]
// in a ByteArrayBuffer, so keys and caller data are wiped on every path. A record or nested
// object that a native cannot do without is refused with 105, and a buffer that cannot be
// allocated with 108, both before the runtime is called and before any Java object is written.
#include <jni.h>

#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/arrays.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "natives/query.h"
#include "records/crypt.h"
#include "records/shared.h"

using namespace vx;

namespace {

using CryptOperation = uint32_t (*)(uint64_t handle, uint32_t ctrl, void* crypt, void* data, uint32_t dataLen);
using KeyOperation = uint32_t (*)(uint64_t handle, const void* record, void* out, uint32_t outLen);

// How one of the handle-based crypt natives treats its record.
template <class Rec>
struct CryptForm {
    Outcome (*check)(JNIEnv*, jobject);
    bool (*read)(JNIEnv*, jobject, Rec*);
    bool (*write)(JNIEnv*, const Rec*, jobject);  // null: the record is never written back
    CryptOperation operation;
    WriteBack when;  // for the record and the data alike
};

// The shape of vxCrypt, vxCrypt2, vxCryptSim and vxCryptSim2: the record is read, the data array
// is copied into a private buffer that the runtime transforms in place, then the record (where the form writes
// it) and the buffer are copied back by the form's rule; the data only if the record's write
// raised no Java error.
template <class Rec>
jint cryptInPlace(JNIEnv* env, jlong handle, jlong ctrl, jobject obj, jbyteArray data, const CryptForm<Rec>& form)
{
    if (form.check(env, obj) != Outcome::Ok) return 0;
    // The record first: a refusal it makes (a missing crypt description) comes before any
    // buffer's, whatever the data array.
    WipedRecord<Rec> rec;
    if (!rec.ok()) return refuse(kNoMemory);
    if (!form.read(env, obj, rec.get())) return 0;
    ByteArrayBuffer buffer(env, data, ArrayUse::InPlace);
    if (!buffer.ok()) return refuse(kNoMemory);
    const uint32_t result = form.operation(handleToRuntime(handle), lo32(ctrl), rec.get(), buffer.data(), buffer.length());
    if (!result && form.when == WriteBack::OnSuccess) return resultToInt(result);
    if (form.write && !form.write(env, rec.get(), obj)) return resultToInt(result);
    buffer.copyOut();
    return resultToInt(result);
}

// In this mode the runtime is given no extended firm key length (the key bytes stay in the
// record): bit 0 of the record's ctrl set, its bit 2 clear, and the low four bits of the crypt
// description's ctrl clear.
constexpr uint32_t extFirmKeyLength(uint32_t ctrl, uint32_t baseCtrl, uint32_t length)
{
    return (ctrl & 0x1u) && !(ctrl & 0x4u) && !(baseCtrl & 0xFu) ? 0 : length;
}

// The simulation record as its reader fills it, with the key length adjusted.
template <class Rec>
bool readSimulation(JNIEnv* env, jobject obj, Rec* rec)
{
    if (!fromJava(env, obj, rec)) return false;
    rec->extFirmKeyLength = extFirmKeyLength(rec->ctrl, rec->vxBaseCrypt.ctrl, rec->extFirmKeyLength);
    return true;
}

// vxCalculateSignature and vxGetPublicKey: the runtime fills a zeroed buffer of the output
// array's length, which is copied back whole after any result.
jint authenticateInto(JNIEnv* env, jlong handle, jobject auth, jbyteArray out, KeyOperation operation)
{
    if (!auth) return refuse(kMissingArgument);
    if (!cacheIds<VXAUTHENTICATE>(env)) return 0;
    ByteArrayBuffer output(env, out, ArrayUse::Output);
    if (!output.ok()) return refuse(kNoMemory);
    WipedRecord<VXAUTHENTICATE> rec;
    if (!fromJava(env, auth, rec.get())) return 0;
    const uint32_t result = operation(handleToRuntime(handle), rec.get(), output.data(), output.length());
    output.copyOut();
    return resultToInt(result);
}

}  // namespace

extern "C" {

// The record and the data are written back after any result.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCrypt(JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject crypt,
                                                          jbyteArray data)
{
    NativeCall call(env);
    static constexpr CryptForm<VXCRYPT> kForm{check_VXCRYPT, fromJava<VXCRYPT>, toJava<VXCRYPT>, VxCrypt, WriteBack::Always};
    return cryptInPlace(env, handle, ctrl, crypt, data, kForm);
}

// The record (never directAesKey) and the data are written back only on success.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCrypt2(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                           jobject crypt, jbyteArray data)
{
    NativeCall call(env);
    static constexpr CryptForm<VXCRYPT2> kForm{check_VXCRYPT2, fromJava<VXCRYPT2>, toJava<VXCRYPT2>, VxCrypt2,
                                               WriteBack::OnSuccess};
    return cryptInPlace(env, handle, ctrl, crypt, data, kForm);
}

// The record is never written back; the data only on success.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCryptSim(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                             jobject crypt, jbyteArray data)
{
    NativeCall call(env);
    static constexpr CryptForm<VXCRYPTSIM> kForm{check_VXCRYPTSIM, readSimulation<VXCRYPTSIM>, nullptr, VxCryptSim,
                                                 WriteBack::OnSuccess};
    return cryptInPlace(env, handle, ctrl, crypt, data, kForm);
}

// The record is never written back; the data only on success.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCryptSim2(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                              jobject crypt, jbyteArray data)
{
    NativeCall call(env);
    static constexpr CryptForm<VXCRYPTSIM2> kForm{check_VXCRYPTSIM2, readSimulation<VXCRYPTSIM2>, nullptr, VxCryptSim2,
                                                  WriteBack::OnSuccess};
    return cryptInPlace(env, handle, ctrl, crypt, data, kForm);
}

// Both arrays are transformed in place and written back after any result.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCryptEcies(JNIEnv* env, jclass, jbyteArray first, jbyteArray second)
{
    NativeCall call(env);
    ByteArrayBuffer one(env, first, ArrayUse::InPlace);
    ByteArrayBuffer two(env, second, ArrayUse::InPlace);
    if (!one.ok() || !two.ok()) return refuse(kNoMemory);
    const uint32_t result = VxCryptEcies(one.data(), one.length(), two.data(), two.length());
    two.copyOut();
    one.copyOut();
    return resultToInt(result);
}

// The output array receives the whole buffer after any result (zeros where the runtime wrote
// nothing).
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCalculateDigest(JNIEnv* env, jclass, jbyteArray input,
                                                                    jbyteArray output)
{
    NativeCall call(env);
    ByteArrayBuffer in(env, input, ArrayUse::Input);
    ByteArrayBuffer out(env, output, ArrayUse::Output);
    if (!in.ok() || !out.ok()) return refuse(kNoMemory);
    const uint32_t result = VxCalculateDigest(in.data(), in.length(), out.data(), out.length());
    out.copyOut();
    return resultToInt(result);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCalculateSignature(JNIEnv* env, jclass, jlong handle, jobject auth,
                                                                       jbyteArray signature)
{
    NativeCall call(env);
    return authenticateInto(env, handle, auth, signature, VxCalculateSignature);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetPublicKey(JNIEnv* env, jclass, jlong handle, jobject auth,
                                                                 jbyteArray publicKey)
{
    NativeCall call(env);
    return authenticateInto(env, handle, auth, publicKey, VxGetPublicKey);
}

// Neither input array is ever written.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxValidateSignature(JNIEnv* env, jclass, jobject auth,
                                                                      jbyteArray first, jbyteArray second)
{
    NativeCall call(env);
    if (!auth) return refuse(kMissingArgument);
    if (!cacheIds<VXAUTHENTICATE>(env)) return 0;
    ByteArrayBuffer one(env, first, ArrayUse::Input);
    ByteArrayBuffer two(env, second, ArrayUse::Input);
    if (!one.ok() || !two.ok()) return refuse(kNoMemory);
    WipedRecord<VXAUTHENTICATE> rec;
    if (!fromJava(env, auth, rec.get())) return 0;
    return resultToInt(VxValidateSignature(rec.get(), one.data(), one.length(), two.data(), two.length()));
}

// The entry data is written back after any result; a null data array receives a new one.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetSecureData(JNIEnv* env, jclass, jlong handle,
                                                                  jobject secureData, jobject entryData)
{
    NativeCall call(env);
    if (!entryData) return refuse(kMissingArgument);
    if (check_VXSECUREDATA(env, secureData) != Outcome::Ok || !cacheIds<VXENTRYDATA>(env)) return 0;
    WipedRecord<VXSECUREDATA> rec;
    if (!fromJava(env, secureData, rec.get())) return 0;
    WipedRecord<VXENTRYDATA> entry;
    const uint32_t result = VxGetSecureData(handleToRuntime(handle), rec.get(), entry.get());
    toJava(env, entry.get(), entryData);
    return resultToInt(result);
}

// The output array receives the whole buffer after any result.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCalculatePioCoreKey(JNIEnv* env, jclass, jlong handle,
                                                                        jobject pioCk, jbyteArray key)
{
    NativeCall call(env);
    if (check_VXPIOCK(env, pioCk) != Outcome::Ok) return 0;
    WipedRecord<VXPIOCK> rec;
    if (!fromJava(env, pioCk, rec.get())) return 0;  // before the buffer, as in cryptInPlace
    ByteArrayBuffer output(env, key, ArrayUse::Output);
    if (!output.ok()) return refuse(kNoMemory);
    const uint32_t result = VxCalculatePioCoreKey(handleToRuntime(handle), rec.get(), output.data(), output.length());
    output.copyOut();
    return resultToInt(result);
}

// The output array receives the whole buffer after any result; the inputs are never written.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetPioDataKey(JNIEnv* env, jclass, jbyteArray key,
                                                                  jbyteArray first, jbyteArray second)
{
    NativeCall call(env);
    ByteArrayBuffer out(env, key, ArrayUse::Output);
    ByteArrayBuffer one(env, first, ArrayUse::Input);
    ByteArrayBuffer two(env, second, ArrayUse::Input);
    if (!out.ok() || !one.ok() || !two.ok()) return refuse(kNoMemory);
    const uint32_t result = VxGetPioDataKey(out.data(), out.length(), one.data(), one.length(), two.data(), two.length());
    out.copyOut();
    return resultToInt(result);
}

// The data is decrypted in place and written back after any result; the second array is never
// written. An empty data array still passes an address (with length 0), as its elements would;
// only a null one passes null.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxDecryptPioData(JNIEnv* env, jclass, jbyteArray data,
                                                                   jbyteArray second)
{
    NativeCall call(env);
    ByteArrayBuffer buffer(env, data, ArrayUse::InPlace, EmptyArray::Address);
    ByteArrayBuffer two(env, second, ArrayUse::Input);
    if (!buffer.ok() || !two.ok()) return refuse(kNoMemory);
    const uint32_t result = VxDecryptPioData(buffer.data(), buffer.length(), two.data(), two.length());
    buffer.copyOut();
    return resultToInt(result);
}

}  // extern "C"
