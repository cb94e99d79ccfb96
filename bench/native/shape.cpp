// Shape floors: for each benchmarked record native, the JNI calls its conversion must make (the
// same getters, setters, array copies, text creations and appends, in the same order, with the
// local references released as the bridge releases them) against the same stand-in answer, with
// IDs looked up once beforehand and no conversion logic: no tables, caches, checks or text scans.
// The bridge's time over a floor's is the bridge's own overhead. Never shipped.
#include <jni.h>

#include <cstdlib>
#include <cstring>

#include "frame/runtime.h"
#include "records/access.h"
#include "records/act.h"
#include "records/crypt.h"
#include "records/licence.h"
#include "records/program.h"
#include "records/shared.h"

namespace {

// prepare fills this struct by position, and every member has the same type. A member moved here
// but not there would still compile, and readBoxInfo would then read one Java field into another's
// place.
struct BoxInfoIds {
    jfieldID majorVersion, minorVersion, boxMask, serialNumber, boxKeyId, userKeyId, boxPublicKey,
        serialPublicKey, extendedSerial;
};
// vxBoxInfo is a nested object: only the reference is fetched through this struct, and the fields
// inside it go through gBox.
struct AccessIds {
    jfieldID ctrl, firmCode, productCode, featureCode, usedRuntimeVersion, idProcess, productItemReference,
        ipv4address, vxBoxInfo;
};
// userDefinedText and username are StringBuffer fields, reached through append; otherBorrowMask is
// a Java short and the others are longs.
struct CredentialIds {
    jfieldID pid, session, cleanupTime, maxLifeTime, creationTime, accessCtrl, expirationTime, userDefinedID,
        userDefinedText, username, otherBorrowFirmCode, otherBorrowProductCode, otherBorrowFeatureMap,
        otherBorrowSerial, otherBorrowMask;
};
struct LicenseInfoIds {
    jfieldID ctrl, firmCode, idOem, fsbFirmCode, fsbProductCode, description, firmItemText;
};
// The native record also has a dataLength, which has no ID here because it is never stored in
// Java: it only limits how much of data is copied.
struct EntryDataIds {
    jfieldID ctrl, dependency, reserve, data;
};
// Covers two Java classes. vxBaseCrypt and initKey belong to the outer object; the others belong
// to the nested one and must be used with a reference to it, since a field ID is only good for
// objects of its own class.
struct CryptIds {
    jfieldID vxBaseCrypt, initKey, ctrl, keyExtType, encryptionCode, encryptionCodeOptions, featureCode, crc;
};
// The first line of members belongs to the item object and the second to the step object, so the
// two groups must not be mixed in a getter or setter.
struct ProgramIds {
    jfieldID firmCode, firmItemType, vxBoxInfoUser, firmUpdateCounter, productCode, idOem, firmwareBuild;
    jfieldID firmItemReference, productItemReference, trailingValidationBlock;
};
// The last two members belong to the elements of the productDescriptions array, not to the licence
// object that holds the array.
struct ActLicenseInfoIds {
    jfieldID boxMask, serialNumber, firmCode, status, licenseOptions, preferredActivationMethod, productName,
        productNameExt, vendorName, vendorPhone, vendorEMail, vendorWebPortal, vendorWebService, pluginName,
        productIdMinor, productIdMajor, numberOfProductDescriptions, productDescriptions, productSerialNumber;
    jfieldID productCode, featureMask;
};

// Written by prepare and only read by the other natives. There is no lock and no test for being
// filled, so prepare must have finished before a benchmark calls any of the others.
BoxInfoIds gBox;
AccessIds gAccess;
CredentialIds gCred;
LicenseInfoIds gLic;
EntryDataIds gEntry;
CryptIds gCrypt;
ProgramIds gProgram;
ActLicenseInfoIds gAct;
jmethodID gAppend;

constexpr char kStringBuffer[] = "Ljava/lang/StringBuffer;";

// The signature must match the Java declaration exactly, for example "J" for a long and "[B" for a
// byte array. A mismatch yields a null ID and leaves a NoSuchFieldError pending.
jfieldID id(JNIEnv* env, jclass cls, const char* name, const char* sig) { return env->GetFieldID(cls, name, sig); }

// Records and buffers that held caller data are wiped, as the bridge must wipe them.
void wipe(void* p, size_t n)
{
    std::memset(p, 0, n);
    // Without this the compiler could drop the memset as a dead store, because the memory is freed
    // or goes out of scope soon after. The empty assembly takes the pointer and claims to touch
    // memory, so the zeros must really be written.
    __asm__ __volatile__("" : : "r"(p) : "memory");
}

// A new String of a field's text, terminated inside the field.
void setText(JNIEnv* env, jobject obj, jfieldID fid, const char* text)
{
    // NewStringUTF reads up to the first zero byte, so the text has to be terminated. Text that
    // fills its field goes through setFullText instead.
    jstring str = env->NewStringUTF(text);
    env->SetObjectField(obj, fid, str);
    // The field now keeps the String alive. Dropping the local reference here stops the run of
    // calls in softwareLicense from piling up references until the native returns.
    env->DeleteLocalRef(str);
}

// A new String of a field's text that fills the field: its bytes widened, as the bridge makes it.
template <size_t N>
void setFullText(JNIEnv* env, jobject obj, jfieldID fid, const char (&text)[N])
{
    jchar units[N];
    // The step through uint8_t matters where char is signed: byte 0xE9 becomes U+00E9, while
    // widening the char directly would give 0xFFE9.
    for (size_t i = 0; i < N; ++i) units[i] = static_cast<uint8_t>(text[i]);
    // The length is passed explicitly, so no terminator is needed and the String always has N
    // characters; a zero byte inside the text would become U+0000 and not end it.
    jstring str = env->NewString(units, static_cast<jsize>(N));
    env->SetObjectField(obj, fid, str);
    env->DeleteLocalRef(str);
}

// Reads a byte[] field into a native field: min(length, width) bytes.
void readBytes(JNIEnv* env, jobject obj, jfieldID fid, uint8_t* p, jsize width)
{
    auto array = static_cast<jbyteArray>(env->GetObjectField(obj, fid));
    const jsize length = env->GetArrayLength(array);
    // Taking the smaller length keeps the region inside both sides. With a width of 64, a 16-byte
    // array fills the first 16 bytes and leaves the other 48 as they were, which is zero in the
    // callers here because their records start zeroed.
    env->GetByteArrayRegion(array, 0, length < width ? length : width, reinterpret_cast<jbyte*>(p));
    env->DeleteLocalRef(array);
}

// The opposite of readBytes. It overwrites the array already in the field and makes no new one, so
// Java code holding that array sees the change.
void writeBytes(JNIEnv* env, const uint8_t* p, jsize width, jobject obj, jfieldID fid)
{
    auto array = static_cast<jbyteArray>(env->GetObjectField(obj, fid));
    const jsize length = env->GetArrayLength(array);
    // With a width of 64 and a 100-byte array, elements 0 to 63 are overwritten and 64 to 99 keep
    // their values.
    env->SetByteArrayRegion(array, 0, length < width ? length : width, reinterpret_cast<const jbyte*>(p));
    env->DeleteLocalRef(array);
}

// Appends a terminated ASCII text to the StringBuffer in a field, checking for an exception.
void append(JNIEnv* env, const char* text, jobject obj, jfieldID fid)
{
    jobject buffer = env->GetObjectField(obj, fid);
    jstring str = env->NewStringUTF(text);
    jvalue arg;
    arg.l = str;
    // The "A" form takes its arguments as an array of jvalue, so the address of one is enough for
    // one argument. StringBuffer.append returns the buffer itself, which arrives as a second local
    // reference to the same object and needs its own release.
    jobject self = env->CallObjectMethodA(buffer, gAppend, &arg);
    env->ExceptionCheck();
    // DeleteLocalRef is among the few JNI calls allowed while an exception is pending, so these
    // three releases may run whatever the check above found.
    env->DeleteLocalRef(self);
    env->DeleteLocalRef(str);
    env->DeleteLocalRef(buffer);
}

// Java has no unsigned types, so each value is read in its Java width and cut down to the native
// one by keeping the low bits: a majorVersion of 300 becomes 44, and a boxMask of -1 becomes
// 0xFFFF. The object and both of its key arrays must not be null.
void readBoxInfo(JNIEnv* env, jobject obj, VXBOXINFO* r)
{
    r->majorVersion = static_cast<uint8_t>(env->GetIntField(obj, gBox.majorVersion));
    r->minorVersion = static_cast<uint8_t>(env->GetIntField(obj, gBox.minorVersion));
    r->boxMask = static_cast<uint16_t>(env->GetShortField(obj, gBox.boxMask));
    r->serialNumber = static_cast<uint32_t>(env->GetLongField(obj, gBox.serialNumber));
    r->boxKeyId = static_cast<uint16_t>(env->GetShortField(obj, gBox.boxKeyId));
    r->userKeyId = static_cast<uint16_t>(env->GetShortField(obj, gBox.userKeyId));
    readBytes(env, obj, gBox.boxPublicKey, r->boxPublicKey, 64);
    readBytes(env, obj, gBox.serialPublicKey, r->serialPublicKey, 64);
    r->extendedSerial = static_cast<uint32_t>(env->GetLongField(obj, gBox.extendedSerial));
}

// Mirrors readBoxInfo field by field, in the same order. The 16-bit values keep their bits but may
// change sign in Java: 0x8000 is stored as -32768, and readBoxInfo turns it back into 0x8000.
void writeBoxInfo(JNIEnv* env, const VXBOXINFO* r, jobject obj)
{
    env->SetIntField(obj, gBox.majorVersion, r->majorVersion);
    env->SetIntField(obj, gBox.minorVersion, r->minorVersion);
    env->SetShortField(obj, gBox.boxMask, static_cast<jshort>(r->boxMask));
    env->SetLongField(obj, gBox.serialNumber, r->serialNumber);
    env->SetShortField(obj, gBox.boxKeyId, static_cast<jshort>(r->boxKeyId));
    env->SetShortField(obj, gBox.userKeyId, static_cast<jshort>(r->userKeyId));
    writeBytes(env, r->boxPublicKey, 64, obj, gBox.boxPublicKey);
    writeBytes(env, r->serialPublicKey, 64, obj, gBox.serialPublicKey);
    env->SetLongField(obj, gBox.extendedSerial, r->extendedSerial);
}

}  // namespace

extern "C" {

// Has to run before any other native of this class, since those use the IDs with no lookup of
// their own. The class references found here are locals that end with this call; the IDs stay
// valid for as long as their classes remain loaded.
JNIEXPORT void JNICALL Java_com_tesk_vx_bench_ShapeNatives_prepare(JNIEnv* env, jclass)
{
    jclass box = env->FindClass("com/tesk/vx/Varnix$VXBOXINFO");
    // Each signature also fixes which accessor may be used later: "I" goes with the Int calls, "S"
    // with Short, "J" with Long, and "[B" with GetObjectField followed by a byte-array region
    // call. Changing a Java field's type means changing both places.
    gBox = {id(env, box, "majorVersion", "I"),     id(env, box, "minorVersion", "I"),
            id(env, box, "boxMask", "S"),          id(env, box, "serialNumber", "J"),
            id(env, box, "boxKeyId", "S"),         id(env, box, "userKeyId", "S"),
            id(env, box, "boxPublicKey", "[B"),    id(env, box, "serialPublicKey", "[B"),
            id(env, box, "extendedSerial", "J")};
    jclass access = env->FindClass("com/tesk/vx/Varnix$VXACCESS");
    gAccess = {id(env, access, "ctrl", "J"),
               id(env, access, "firmCode", "J"),
               id(env, access, "productCode", "J"),
               id(env, access, "featureCode", "J"),
               id(env, access, "usedRuntimeVersion", "J"),
               id(env, access, "idProcess", "J"),
               id(env, access, "productItemReference", "S"),
               id(env, access, "ipv4address", "[B"),
               id(env, access, "vxBoxInfo", "Lcom/tesk/vx/Varnix$VXBOXINFO;")};
    jclass cred = env->FindClass("com/tesk/vx/Varnix$VXCREDENTIAL");
    gCred = {id(env, cred, "pid", "J"),
             id(env, cred, "session", "J"),
             id(env, cred, "cleanupTime", "J"),
             id(env, cred, "maxLifeTime", "J"),
             id(env, cred, "creationTime", "J"),
             id(env, cred, "accessCtrl", "J"),
             id(env, cred, "expirationTime", "J"),
             id(env, cred, "userDefinedID", "J"),
             id(env, cred, "userDefinedText", kStringBuffer),
             id(env, cred, "username", kStringBuffer),
             id(env, cred, "otherBorrowFirmCode", "J"),
             id(env, cred, "otherBorrowProductCode", "J"),
             id(env, cred, "otherBorrowFeatureMap", "J"),
             id(env, cred, "otherBorrowSerial", "J"),
             id(env, cred, "otherBorrowMask", "S")};
    jclass lic = env->FindClass("com/tesk/vx/Varnix$VXLICENSEINFO");
    gLic = {id(env, lic, "ctrl", "J"),           id(env, lic, "firmCode", "J"),
            id(env, lic, "idOem", "J"),          id(env, lic, "fsbFirmCode", "J"),
            id(env, lic, "fsbProductCode", "J"), id(env, lic, "description", kStringBuffer),
            id(env, lic, "firmItemText", kStringBuffer)};
    jclass entry = env->FindClass("com/tesk/vx/Varnix$VXENTRYDATA");
    gEntry = {id(env, entry, "ctrl", "J"), id(env, entry, "dependency", "J"), id(env, entry, "reserve", "J"),
              id(env, entry, "data", "[B")};
    jclass crypt = env->FindClass("com/tesk/vx/Varnix$VXCRYPT");
    jclass base = env->FindClass("com/tesk/vx/Varnix$VXBASECRYPT");
    // The IDs come from two classes, in the order of the struct: two from the outer class, then
    // six from the nested one. Looking one up on the wrong class would fail, even though the
    // nested object is reached through the outer.
    gCrypt = {id(env, crypt, "vxBaseCrypt", "Lcom/tesk/vx/Varnix$VXBASECRYPT;"),
              id(env, crypt, "initKey", "[B"),
              id(env, base, "ctrl", "J"),
              id(env, base, "keyExtType", "J"),
              id(env, base, "encryptionCode", "J"),
              id(env, base, "encryptionCodeOptions", "J"),
              id(env, base, "featureCode", "J"),
              id(env, base, "crc", "J")};
    jclass item = env->FindClass("com/tesk/vx/Varnix$VXCREATEITEM");
    jclass step = env->FindClass("com/tesk/vx/Varnix$VXPROGRAM_DELETE_PRODUCTITEM");
    // Seven IDs from the item class, then three from the step class, matching the two member lines
    // of the struct.
    gProgram = {id(env, item, "firmCode", "J"),
                id(env, item, "firmItemType", "J"),
                id(env, item, "vxBoxInfoUser", "Lcom/tesk/vx/Varnix$VXBOXINFO;"),
                id(env, item, "firmUpdateCounter", "J"),
                id(env, item, "productCode", "J"),
                id(env, item, "idOem", "J"),
                id(env, item, "firmwareBuild", "J"),
                id(env, step, "firmItemReference", "S"),
                id(env, step, "productItemReference", "S"),
                id(env, step, "trailingValidationBlock", "[B")};
    jclass act = env->FindClass("com/tesk/vx/VarnixAct$VXACTLICENSEINFO");
    jclass description = env->FindClass("com/tesk/vx/VarnixAct$VXACTPRODUCTDESCRIPTION");
    constexpr char kString[] = "Ljava/lang/String;";
    // The texts of this record are String fields, which setText replaces, unlike the StringBuffer
    // fields of the credential and licence records, which are appended to. productIdMajor is a
    // text although productIdMinor is a number.
    gAct = {id(env, act, "boxMask", "S"),
            id(env, act, "serialNumber", "J"),
            id(env, act, "firmCode", "J"),
            id(env, act, "status", "J"),
            id(env, act, "licenseOptions", "J"),
            id(env, act, "preferredActivationMethod", "J"),
            id(env, act, "productName", kString),
            id(env, act, "productNameExt", kString),
            id(env, act, "vendorName", kString),
            id(env, act, "vendorPhone", kString),
            id(env, act, "vendorEMail", kString),
            id(env, act, "vendorWebPortal", kString),
            id(env, act, "vendorWebService", kString),
            id(env, act, "pluginName", kString),
            id(env, act, "productIdMinor", "J"),
            id(env, act, "productIdMajor", kString),
            id(env, act, "numberOfProductDescriptions", "S"),
            id(env, act, "productDescriptions", "[Lcom/tesk/vx/VarnixAct$VXACTPRODUCTDESCRIPTION;"),
            id(env, act, "productSerialNumber", kString),
            id(env, description, "productCode", "J"),
            id(env, description, "featureMask", "J")};
    jclass sb = env->FindClass("java/lang/StringBuffer");
    // The return type is part of the signature, so this picks the overload that takes a String and
    // returns a StringBuffer. The class belongs to the Java runtime itself and is not unloaded, so
    // the ID stays valid.
    gAppend = env->GetMethodID(sb, "append", "(Ljava/lang/String;)Ljava/lang/StringBuffer;");
}

// Input only: the Java object is read and never written back, and the answer is the handle alone.
JNIEXPORT jlong JNICALL Java_com_tesk_vx_bench_ShapeNatives_access(JNIEnv* env, jclass, jlong ctrl, jobject obj)
{
    // Starts zeroed so that bytes no array covers are defined. An ipv4address of two elements, for
    // example, gives the runtime those two bytes followed by two zeros.
    VXACCESS r{};
    r.ctrl = static_cast<uint32_t>(env->GetLongField(obj, gAccess.ctrl));
    r.firmCode = static_cast<uint32_t>(env->GetLongField(obj, gAccess.firmCode));
    r.productCode = static_cast<uint32_t>(env->GetLongField(obj, gAccess.productCode));
    r.featureCode = static_cast<uint32_t>(env->GetLongField(obj, gAccess.featureCode));
    r.usedRuntimeVersion = static_cast<uint32_t>(env->GetLongField(obj, gAccess.usedRuntimeVersion));
    r.idProcess = static_cast<uint32_t>(env->GetLongField(obj, gAccess.idProcess));
    r.productItemReference = static_cast<uint16_t>(env->GetShortField(obj, gAccess.productItemReference));
    readBytes(env, obj, gAccess.ipv4address, r.ipv4address, 4);
    // The nested box must be present, as its fields are read straight away. Its reference is
    // dropped before the runtime call, since the values are in the record by then.
    jobject box = env->GetObjectField(obj, gAccess.vxBoxInfo);
    readBoxInfo(env, box, &r.boxInfo);
    env->DeleteLocalRef(box);
    const uint32_t handle = VxAccess(static_cast<uint32_t>(ctrl), &r);
    wipe(&r, sizeof r);
    // The unsigned 32-bit handle is widened with zeros, so 0x80000000 reaches Java as 2147483648
    // and not as a negative number.
    return static_cast<jlong>(handle);
}

// The record goes both ways. It is filled from the object before the call, so a field the runtime
// leaves alone returns with the value it came with, apart from bits lost in narrowing.
JNIEXPORT jint JNICALL Java_com_tesk_vx_bench_ShapeNatives_boxInfo(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                   jobject obj)
{
    VXBOXINFO r{};
    readBoxInfo(env, obj, &r);
    const uint32_t result = VxGetInfo(static_cast<uint64_t>(handle), static_cast<uint32_t>(ctrl), &r, sizeof r);
    writeBoxInfo(env, &r, obj);
    wipe(&r, sizeof r);
    return static_cast<jint>(result);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_bench_ShapeNatives_credential(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                      jobject obj)
{
    // Nothing is read from the object, so the record starts from zeros. The setters run whatever
    // the result is: if the runtime filled nothing, the numbers become 0 and the appended texts
    // are empty.
    VXCREDENTIAL r{};
    const uint32_t result = VxGetInfo(static_cast<uint64_t>(handle), static_cast<uint32_t>(ctrl), &r, sizeof r);
    env->SetLongField(obj, gCred.pid, r.pid);
    env->SetLongField(obj, gCred.session, r.session);
    env->SetLongField(obj, gCred.cleanupTime, r.cleanupTime);
    env->SetLongField(obj, gCred.maxLifeTime, r.maxLifeTime);
    env->SetLongField(obj, gCred.creationTime, r.creationTime);
    env->SetLongField(obj, gCred.accessCtrl, r.accessCtrl);
    env->SetLongField(obj, gCred.expirationTime, r.expirationTime);
    env->SetLongField(obj, gCred.userDefinedID, r.userDefinedID);
    // Appending keeps what the buffer already holds. A benchmark that reuses one object sees its
    // text grow with each call unless the caller empties the buffers in between.
    append(env, r.userDefinedText, obj, gCred.userDefinedText);
    append(env, r.username, obj, gCred.username);
    env->SetLongField(obj, gCred.otherBorrowFirmCode, r.otherBorrowFirmCode);
    env->SetLongField(obj, gCred.otherBorrowProductCode, r.otherBorrowProductCode);
    env->SetLongField(obj, gCred.otherBorrowFeatureMap, r.otherBorrowFeatureMap);
    env->SetLongField(obj, gCred.otherBorrowSerial, r.otherBorrowSerial);
    env->SetShortField(obj, gCred.otherBorrowMask, static_cast<jshort>(r.otherBorrowMask));
    wipe(&r, sizeof r);
    return static_cast<jint>(result);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_bench_ShapeNatives_licenseInfo(JNIEnv* env, jclass, jlong handle,
                                                                       jobjectArray array)
{
    const auto n = static_cast<uint32_t>(env->GetArrayLength(array));
    // An empty array still asks for one element, because calloc with a count of 0 may return null.
    // The runtime is still told n, so it sees a capacity of 0.
    auto* list = static_cast<VXLICENSEINFO*>(std::calloc(n ? n : 1, sizeof(VXLICENSEINFO)));
    const uint32_t result = VxGetLicenseInfo(static_cast<uint64_t>(handle), list, n);
    // The result is taken as a number of entries and may exceed the room given. With an array of 2
    // and a result of 5, two elements are filled and 5 is returned; elements from m on are not
    // touched.
    const uint32_t m = result < n ? result : n;
    for (uint32_t i = 0; i < m; ++i) {
        jobject obj = env->GetObjectArrayElement(array, static_cast<jsize>(i));
        const VXLICENSEINFO& r = list[i];
        env->SetLongField(obj, gLic.ctrl, r.ctrl);
        env->SetLongField(obj, gLic.firmCode, r.firmCode);
        env->SetLongField(obj, gLic.idOem, r.idOem);
        env->SetLongField(obj, gLic.fsbFirmCode, r.fsbFirmCode);
        env->SetLongField(obj, gLic.fsbProductCode, r.fsbProductCode);
        append(env, r.description, obj, gLic.description);
        append(env, r.firmItemText, obj, gLic.firmItemText);
        // Released on each pass, so that the number of live local references does not grow with
        // the length of the array.
        env->DeleteLocalRef(obj);
    }
    std::free(list);
    return static_cast<jint>(result);
}

// The buffer holds entry data, so it is wiped before it is freed, as the bridge must.
JNIEXPORT jint JNICALL Java_com_tesk_vx_bench_ShapeNatives_entryData(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                     jobjectArray array)
{
    const auto n = static_cast<uint32_t>(env->GetArrayLength(array));
    const size_t size = size_t{n} * sizeof(VXENTRYDATA);
    auto* list = static_cast<VXENTRYDATA*>(std::calloc(n ? n : 1, sizeof(VXENTRYDATA)));
    const uint32_t result = VxGetInfo(static_cast<uint64_t>(handle), static_cast<uint32_t>(ctrl), list,
                                      static_cast<uint32_t>(size));
    // Here the result of VxGetInfo is taken as a number of bytes. The division turns it into whole
    // entries and drops a partial one, so three entries and one more byte count as 3.
    const uint32_t count = result / sizeof(VXENTRYDATA);
    const uint32_t m = count < n ? count : n;
    for (uint32_t i = 0; i < m; ++i) {
        jobject obj = env->GetObjectArrayElement(array, static_cast<jsize>(i));
        const VXENTRYDATA& r = list[i];
        env->SetLongField(obj, gEntry.ctrl, r.ctrl);
        env->SetLongField(obj, gEntry.dependency, r.dependency);
        env->SetLongField(obj, gEntry.reserve, r.reserve);
        // The comparison is made unsigned and before the cast to jsize, so a huge dataLength such
        // as 0xFFFFFFFF becomes the size of data and not a negative length. writeBytes then limits
        // the copy again by the length of the Java array.
        const jsize length = r.dataLength < sizeof r.data ? static_cast<jsize>(r.dataLength) : jsize{sizeof r.data};
        writeBytes(env, r.data, length, obj, gEntry.data);
        env->DeleteLocalRef(obj);
    }
    wipe(list, size);
    std::free(list);
    // Java gets the number of entries, not the bytes the runtime reported, and it can be larger
    // than the number of elements filled.
    return static_cast<jint>(count);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_bench_ShapeNatives_boxList(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                   jobjectArray array)
{
    const auto n = static_cast<uint32_t>(env->GetArrayLength(array));
    auto* list = static_cast<VXBOXINFO*>(std::calloc(n ? n : 1, sizeof(VXBOXINFO)));
    const uint32_t result = VxGetBoxes(static_cast<uint64_t>(handle), static_cast<uint32_t>(ctrl), list, n);
    // Runs over the whole array and not just the reported boxes, unlike licenseInfo. Entries the
    // runtime did not fill are still zero from calloc, so they overwrite their elements with
    // zeros. Each element must already hold a box object.
    for (uint32_t i = 0; i < n; ++i) {
        jobject obj = env->GetObjectArrayElement(array, static_cast<jsize>(i));
        writeBoxInfo(env, &list[i], obj);
        env->DeleteLocalRef(obj);
    }
    std::free(list);
    return static_cast<jint>(result);
}

// The data is copied into a wiped buffer and back; the record is read and written back.
JNIEXPORT jint JNICALL Java_com_tesk_vx_bench_ShapeNatives_crypt(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                 jobject obj, jbyteArray data)
{
    const jsize length = env->GetArrayLength(data);
    // Not zeroed first, because the region copy below fills all of it.
    auto* buffer = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
    env->GetByteArrayRegion(data, 0, length, reinterpret_cast<jbyte*>(buffer));
    VXCRYPT r{};
    // The nested object is fetched here and again after the runtime call, with its reference
    // released each time, so both fetches count in the measured time.
    jobject base = env->GetObjectField(obj, gCrypt.vxBaseCrypt);
    r.vxBaseCrypt.ctrl = static_cast<uint32_t>(env->GetLongField(base, gCrypt.ctrl));
    r.vxBaseCrypt.keyExtType = static_cast<uint32_t>(env->GetLongField(base, gCrypt.keyExtType));
    r.vxBaseCrypt.encryptionCode = static_cast<uint32_t>(env->GetLongField(base, gCrypt.encryptionCode));
    r.vxBaseCrypt.encryptionCodeOptions = static_cast<uint32_t>(env->GetLongField(base, gCrypt.encryptionCodeOptions));
    r.vxBaseCrypt.featureCode = static_cast<uint32_t>(env->GetLongField(base, gCrypt.featureCode));
    r.vxBaseCrypt.crc = static_cast<uint32_t>(env->GetLongField(base, gCrypt.crc));
    env->DeleteLocalRef(base);
    readBytes(env, obj, gCrypt.initKey, r.initKey, 16);
    const uint32_t result = VxCrypt(static_cast<uint64_t>(handle), static_cast<uint32_t>(ctrl), &r, buffer,
                                    static_cast<uint32_t>(length));
    base = env->GetObjectField(obj, gCrypt.vxBaseCrypt);
    env->SetLongField(base, gCrypt.ctrl, r.vxBaseCrypt.ctrl);
    env->SetLongField(base, gCrypt.keyExtType, r.vxBaseCrypt.keyExtType);
    env->SetLongField(base, gCrypt.encryptionCode, r.vxBaseCrypt.encryptionCode);
    env->SetLongField(base, gCrypt.encryptionCodeOptions, r.vxBaseCrypt.encryptionCodeOptions);
    env->SetLongField(base, gCrypt.featureCode, r.vxBaseCrypt.featureCode);
    env->SetLongField(base, gCrypt.crc, r.vxBaseCrypt.crc);
    env->DeleteLocalRef(base);
    writeBytes(env, r.initKey, 16, obj, gCrypt.initKey);
    // The whole buffer goes back whatever the result is; if the runtime changed nothing, the array
    // receives the bytes it already had. This must come before the wipe, which would otherwise
    // send zeros to Java.
    env->SetByteArrayRegion(data, 0, length, reinterpret_cast<const jbyte*>(buffer));
    wipe(buffer, static_cast<size_t>(length));
    std::free(buffer);
    wipe(&r, sizeof r);
    return static_cast<jint>(result);
}

// vxCreateSequence with a delete-product-item step: both records read, both written back.
JNIEXPORT jint JNICALL Java_com_tesk_vx_bench_ShapeNatives_program(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                   jobject item, jobject step)
{
    VXCREATEITEM r{};
    VXPROGRAM_DELETE_PRODUCTITEM s{};
    r.firmCode = static_cast<uint32_t>(env->GetLongField(item, gProgram.firmCode));
    r.firmItemType = static_cast<uint32_t>(env->GetLongField(item, gProgram.firmItemType));
    jobject box = env->GetObjectField(item, gProgram.vxBoxInfoUser);
    readBoxInfo(env, box, &r.boxInfoUser);
    env->DeleteLocalRef(box);
    r.firmUpdateCounter = static_cast<uint32_t>(env->GetLongField(item, gProgram.firmUpdateCounter));
    r.productCode = static_cast<uint32_t>(env->GetLongField(item, gProgram.productCode));
    r.idOem = static_cast<uint32_t>(env->GetLongField(item, gProgram.idOem));
    r.firmwareBuild = static_cast<uint32_t>(env->GetLongField(item, gProgram.firmwareBuild));
    s.firmItemReference = static_cast<uint16_t>(env->GetShortField(step, gProgram.firmItemReference));
    s.productItemReference = static_cast<uint16_t>(env->GetShortField(step, gProgram.productItemReference));
    readBytes(env, step, gProgram.trailingValidationBlock, s.trailingValidationBlock, 16);
    // The item and the step are passed as separate records, and the size given is that of the step
    // only.
    const uint32_t result = VxCreateSequence(static_cast<uint64_t>(handle), static_cast<uint32_t>(ctrl), &r, &s,
                                             sizeof s);
    // The write-back starts with the step and ends with the item, the reverse of the reading order
    // above.
    env->SetShortField(step, gProgram.firmItemReference, static_cast<jshort>(s.firmItemReference));
    env->SetShortField(step, gProgram.productItemReference, static_cast<jshort>(s.productItemReference));
    writeBytes(env, s.trailingValidationBlock, 16, step, gProgram.trailingValidationBlock);
    env->SetLongField(item, gProgram.firmCode, r.firmCode);
    env->SetLongField(item, gProgram.firmItemType, r.firmItemType);
    // The box is fetched again because its first reference was released after reading. The
    // existing Java box is updated in place, not replaced.
    box = env->GetObjectField(item, gProgram.vxBoxInfoUser);
    writeBoxInfo(env, &r.boxInfoUser, box);
    env->DeleteLocalRef(box);
    env->SetLongField(item, gProgram.firmUpdateCounter, r.firmUpdateCounter);
    env->SetLongField(item, gProgram.productCode, r.productCode);
    env->SetLongField(item, gProgram.idOem, r.idOem);
    env->SetLongField(item, gProgram.firmwareBuild, r.firmwareBuild);
    wipe(&s, sizeof s);
    wipe(&r, sizeof r);
    return static_cast<jint>(result);
}

// vxGetInfoVxActLicenseInfo: the texts as new Strings, then the product descriptions.
JNIEXPORT jint JNICALL Java_com_tesk_vx_bench_ShapeNatives_softwareLicense(JNIEnv* env, jclass, jlong handle,
                                                                           jlong ctrl, jobject obj)
{
    VXACTLICENSEINFO rec{};
    VXACTLICENSEINFO* r = &rec;
    const uint32_t result = VxGetInfo(static_cast<uint64_t>(handle), static_cast<uint32_t>(ctrl), r, sizeof *r);
    env->SetShortField(obj, gAct.boxMask, static_cast<jshort>(r->boxMask));
    env->SetLongField(obj, gAct.serialNumber, r->serialNumber);
    env->SetLongField(obj, gAct.firmCode, r->firmCode);
    env->SetLongField(obj, gAct.status, r->status);
    env->SetLongField(obj, gAct.licenseOptions, r->licenseOptions);
    env->SetLongField(obj, gAct.preferredActivationMethod, r->preferredActivationMethod);
    setText(env, obj, gAct.productName, r->productName);
    setText(env, obj, gAct.productNameExt, r->productNameExt);
    setText(env, obj, gAct.vendorName, r->vendorName);
    setText(env, obj, gAct.vendorPhone, r->vendorPhone);
    setText(env, obj, gAct.vendorEMail, r->vendorEMail);
    setText(env, obj, gAct.vendorWebPortal, r->vendorWebPortal);
    setText(env, obj, gAct.vendorWebService, r->vendorWebService);
    setText(env, obj, gAct.pluginName, r->pluginName);
    env->SetLongField(obj, gAct.productIdMinor, r->productIdMinor);
    // This text may use every byte of its field with no terminator, so it must not go through
    // setText, which would read on past the end.
    setFullText(env, obj, gAct.productIdMajor, r->productIdMajor);
    setText(env, obj, gAct.productSerialNumber, r->productSerialNumber);
    // Capped before it limits the loop over productDescriptions: a reported 65535 becomes 2000,
    // which also stays positive as a jshort.
    const uint16_t count = r->numberOfProductDescriptions < 2000 ? r->numberOfProductDescriptions : 2000;
    // Java gets the capped count even when its array is shorter. With a count of 5 and an array of
    // 3, this field says 5 and three elements are filled.
    env->SetShortField(obj, gAct.numberOfProductDescriptions, static_cast<jshort>(count));
    auto list = static_cast<jobjectArray>(env->GetObjectField(obj, gAct.productDescriptions));
    const jsize length = env->GetArrayLength(list);
    const jsize n = count < length ? count : length;
    for (jsize i = 0; i < n; ++i) {
        // The elements are existing objects whose two fields are overwritten; those from n on keep
        // their values. The reference is released on each pass, as there can be up to 2000.
        jobject element = env->GetObjectArrayElement(list, i);
        env->SetLongField(element, gAct.productCode, r->productDescriptions[i].productCode);
        env->SetLongField(element, gAct.featureMask, r->productDescriptions[i].featureMask);
        env->DeleteLocalRef(element);
    }
    env->DeleteLocalRef(list);
    wipe(r, sizeof *r);
    return static_cast<jint>(result);
}

}  // extern "C"
