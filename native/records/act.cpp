// Tables and converters of the software-licence records. Each table lists the Java fields in
// their documented order, each by its struct member and rule; counted arrays are the records'
// own code.
#include "records/act.h"

#include "frame/arrays.h"
#include "frame/bytes.h"
#include "frame/call.h"
#include "frame/classref.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/rules.h"
#include "frame/scoped.h"

namespace vx {

namespace {

// JNI spells an array type as "[L", the class name with slashes, then ";", and "$" stands before a
// nested class. The class named here has to be the one act.h gives for VXACTPRODUCTDESCRIPTION,
// because the elements are read and written through that record type.
constexpr char kDescriptionsSig[] = "[Lcom/tesk/vx/VarnixAct$VXACTPRODUCTDESCRIPTION;";

// A row of a product description list: the record's own code reads or writes the elements, and
// the engine fills the element class's cache with the record's.
constexpr FieldRow descriptionsRow(const char* name, size_t offset, size_t width) noexcept
{
    FieldRow row = makeRow(name, offset, width, Rule::Custom, kDescriptionsSig);
    // Only the address is taken, so the row stays a compile-time constant although the record type
    // itself is defined near the end of this file.
    row.nested = &gVXACTPRODUCTDESCRIPTION;
    return row;
}
// The width covers the whole array, 2000 entries of 8 bytes or 16000 bytes. The macro works for a
// record only if its member is called productDescriptions, which is also the Java field's name.
#define VX_DESCRIPTIONS(Rec) descriptionsRow("productDescriptions", offsetof(Rec, productDescriptions), \
                                             sizeof(Rec::productDescriptions))

// JNI names an array class by its descriptor, so "[B" stands for byte[]. cacheIds_VXACTDIGEST
// resolves it beforehand, and writeDigests uses it as the element class of a new byte[][].
ClassRef gByteArrayClass{"[B"};

constexpr auto kDescriptionRows = rowTable<VXACTPRODUCTDESCRIPTION>(
    VX_ROW(VXACTPRODUCTDESCRIPTION, productCode, U32Long),
    VX_ROW(VXACTPRODUCTDESCRIPTION, featureMask, U32Long));

// The reserved members of the struct have no rows, so reading leaves them at zero and writing
// gives Java nothing of them. The same table serves both fromJava_VXACTACTIVATION and
// toJava_VXACTACTIVATION.
constexpr auto kActivationRows = rowTable<VXACTACTIVATION>(
    VX_ROW(VXACTACTIVATION, ctrl, U32Long),
    VX_ROW(VXACTACTIVATION, installationId, Text8String),
    VX_ROW(VXACTACTIVATION, productSerialNumber, Text8String),
    VX_ROW(VXACTACTIVATION, symKeyPhone, Bytes),
    VX_ROW(VXACTACTIVATION, clientSecKey, Bytes),
    VX_ROW(VXACTACTIVATION, boxMask, U16Short),
    VX_ROW(VXACTACTIVATION, serialNumber, U32Long),
    VX_ROW(VXACTACTIVATION, productIdMinor, U32Long),
    VX_ROW(VXACTACTIVATION, generation, U32Long),
    VX_ROW(VXACTACTIVATION, paPuCount, U16Short));

// orvelRedundancyLevel is looked up only when the class has orvelHeuristic. The 128 bytes after
// vendorWebService stay zero: a pluginName of the Java class is not passed.
constexpr auto kLicenseDataRows = rowTable<VXACTLICENSEDATA>(
    VX_ROW(VXACTLICENSEDATA, ctrl, U32Long),
    VX_ROW(VXACTLICENSEDATA, boxMask, U16Short),
    VX_ROW(VXACTLICENSEDATA, orvelHeuristic, U8Short).groupHead(),
    VX_ROW(VXACTLICENSEDATA, orvelRedundancyLevel, U8Short).groupMember(),
    VX_ROW(VXACTLICENSEDATA, serialNumber, U32Long),
    VX_ROW(VXACTLICENSEDATA, firmCode, U32Long),
    VX_ROW(VXACTLICENSEDATA, bindingFlags, U32Long),
    VX_ROW(VXACTLICENSEDATA, numberOfRequiredBindingFlags, U32Long),
    VX_ROW(VXACTLICENSEDATA, licenseOptions, U32Long).optional(),
    VX_ROW(VXACTLICENSEDATA, generation, U32Long),
    VX_ROW(VXACTLICENSEDATA, replacesGeneration, U32Long),
    VX_ROW(VXACTLICENSEDATA, symKeyPhone, Bytes),
    VX_ROW(VXACTLICENSEDATA, licensorPubKey, Bytes),
    VX_ROW(VXACTLICENSEDATA, sigLicensorPubKey, Bytes),
    VX_ROW(VXACTLICENSEDATA, productName, Text8String),
    VX_ROW(VXACTLICENSEDATA, productIdMinor, U32Long),
    VX_ROW(VXACTLICENSEDATA, productIdMajor, Text8String),
    VX_ROW(VXACTLICENSEDATA, preferredActivationMethod, U32Long),
    VX_ROW(VXACTLICENSEDATA, productNameExt, Text8String),
    VX_ROW(VXACTLICENSEDATA, vendorName, Text8String),
    VX_ROW(VXACTLICENSEDATA, vendorPhone, Text8String),
    VX_ROW(VXACTLICENSEDATA, vendorEMail, Text8String),
    VX_ROW(VXACTLICENSEDATA, vendorWebPortal, Text8String),
    VX_ROW(VXACTLICENSEDATA, vendorWebService, Text8String),
    VX_ROW(VXACTLICENSEDATA, numberOfProductDescriptions, U16Short),
    VX_DESCRIPTIONS(VXACTLICENSEDATA),
    VX_ROW(VXACTLICENSEDATA, boxTemplateKey, Bytes),
    VX_ROW(VXACTLICENSEDATA, symKeyBoxMemory, Bytes),
    VX_ROW(VXACTLICENSEDATA, symKeyDynData, Bytes),
    VX_ROW(VXACTLICENSEDATA, numberOfPermittedPlatforms, U32Long),
    VX_CUSTOM(VXACTLICENSEDATA, permittedPlatforms, "[J"));
// The list readers reach a Java field through its row's index. Finding the index by name at
// compile time keeps it right when rows are added or moved.
constexpr size_t kDataDescriptionsRow = rowIndex(kLicenseDataRows, "productDescriptions");
constexpr size_t kPlatformsRow = rowIndex(kLicenseDataRows, "permittedPlatforms");

// No row is custom here, so gVXACTREQUEST is built from the table alone, without a reader of its
// own.
constexpr auto kRequestRows = rowTable<VXACTREQUEST>(
    VX_ROW(VXACTREQUEST, productSerialNumber, Text8String),
    VX_ROW(VXACTREQUEST, productSubType, U32Long),
    VX_ROW(VXACTREQUEST, licensorData, Bytes));

// signatureCount has an ordinary row because readSignatures takes the count from the record, not
// from Java. It therefore relies on the plain rows having been read before it runs.
constexpr auto kSignatureRows = rowTable<VXACTSIGNATURE>(
    VX_ROW(VXACTSIGNATURE, paPuCount, U16Short),
    VX_ROW(VXACTSIGNATURE, signatureCount, U16Short),
    VX_CUSTOM(VXACTSIGNATURE, signature, "[[B"));
constexpr size_t kSignatureRow = rowIndex(kSignatureRows, "signature");

// createMissingKey fills new key objects through the two indexes below, so both fields must keep
// their rows even though existing objects are written by the table.
constexpr auto kSymKeyRows = rowTable<VXACTSYMKEY>(
    VX_ROW(VXACTSYMKEY, symKey, Bytes),
    VX_ROW(VXACTSYMKEY, ephemeralPoint, Bytes));
constexpr size_t kSymKeyRow = rowIndex(kSymKeyRows, "symKey");
constexpr size_t kEphemeralPointRow = rowIndex(kSymKeyRows, "ephemeralPoint");

// digestCount is custom, unlike paPuCount, because Java must get the lowered count and not the
// record's raw value: a record that reports 6 digests gives Java 4. writeDigests sets both custom
// fields.
constexpr auto kDigestRows = rowTable<VXACTDIGEST>(
    VX_ROW(VXACTDIGEST, paPuCount, U16Short),
    VX_CUSTOM(VXACTDIGEST, digestCount, "S"),
    VX_CUSTOM(VXACTDIGEST, digest, "[[B"));
constexpr size_t kDigestCountRow = rowIndex(kDigestRows, "digestCount");
constexpr size_t kDigestRow = rowIndex(kDigestRows, "digest");

// numberOfProductDescriptions is custom in the result records because writeDescriptions stores a
// count lowered to 2000. In the licence data, which is only read, the same field has a plain row.
// The two key rows write into key objects that already exist, and createMissingKey handles the
// null ones.
constexpr auto kFileInfoRows = rowTable<VXACTFILEINFO>(
    VX_ROW(VXACTFILEINFO, fileType, U32Long),
    VX_ROW(VXACTFILEINFO, firmCode, U32Long),
    VX_ROW(VXACTFILEINFO, productName, Text8String),
    VX_ROW(VXACTFILEINFO, boxMask, U16Short),
    VX_ROW(VXACTFILEINFO, serialNumber, U32Long),
    VX_ROW(VXACTFILEINFO, productIdMinor, U32Long),
    VX_ROW(VXACTFILEINFO, productIdMajor, Text8String),
    VX_ROW(VXACTFILEINFO, generation, U32Long),
    VX_ROW(VXACTFILEINFO, productSerialNumber, Text8String),
    VX_ROW(VXACTFILEINFO, licensorInfo, Bytes).createWhenNull(),
    VX_ROW(VXACTFILEINFO, status, U32Long),
    VX_ROW(VXACTFILEINFO, pluginName, Text8String).optional(),
    VX_ROW(VXACTFILEINFO, licenseOptions, U32Long).optional(),
    VX_ROW(VXACTFILEINFO, platform, U32Long).optional(),
    VX_CUSTOM(VXACTFILEINFO, numberOfProductDescriptions, "S"),
    VX_DESCRIPTIONS(VXACTFILEINFO),
    VX_RECORD(VXACTFILEINFO, symKeyBoxMemory),
    VX_RECORD(VXACTFILEINFO, symKeyDynData));

// licensorInfo and asbNameHash are two rows over the same place in the record, so the 20 bytes of
// the hash also appear as the first 20 bytes of licensorInfo in the Java object.
constexpr auto kFileInfo2Rows = rowTable<VXACTFILEINFO2>(
    VX_ROW(VXACTFILEINFO2, fileType, U32Long),
    VX_ROW(VXACTFILEINFO2, firmCode, U32Long),
    VX_ROW(VXACTFILEINFO2, productName, Text8String),
    VX_ROW(VXACTFILEINFO2, boxMask, U16Short),
    VX_ROW(VXACTFILEINFO2, serialNumber, U32Long),
    VX_ROW(VXACTFILEINFO2, telephoneId, U32Long),
    VX_ROW(VXACTFILEINFO2, vxActId, Text8String),
    VX_ROW(VXACTFILEINFO2, generation, U32Long),
    VX_ROW(VXACTFILEINFO2, productSerialNumber, Text8String),
    VX_ROW(VXACTFILEINFO2, licensorInfo, Bytes).createWhenNull(),
    VX_ROW(VXACTFILEINFO2, status, U32Long),
    VX_ROW(VXACTFILEINFO2, pluginName, Text8String),
    VX_ROW(VXACTFILEINFO2, licenseOptions, U32Long),
    VX_ROW(VXACTFILEINFO2, platform, U32Long),
    VX_CUSTOM(VXACTFILEINFO2, numberOfProductDescriptions, "S"),
    VX_DESCRIPTIONS(VXACTFILEINFO2),
    VX_RECORD(VXACTFILEINFO2, symKeyBoxMemory),
    VX_RECORD(VXACTFILEINFO2, symKeyDynData),
    VX_ROW(VXACTFILEINFO2, asbNameHash, Bytes).createWhenNull());

// This record has no key members, which is why its ListRows is built with keys set to false.
constexpr auto kLicenseInfoRows = rowTable<VXACTLICENSEINFO>(
    VX_ROW(VXACTLICENSEINFO, boxMask, U16Short),
    VX_ROW(VXACTLICENSEINFO, serialNumber, U32Long),
    VX_ROW(VXACTLICENSEINFO, firmCode, U32Long),
    VX_ROW(VXACTLICENSEINFO, status, U32Long),
    VX_ROW(VXACTLICENSEINFO, licenseOptions, U32Long),
    VX_ROW(VXACTLICENSEINFO, preferredActivationMethod, U32Long),
    VX_ROW(VXACTLICENSEINFO, productName, Text8String),
    VX_ROW(VXACTLICENSEINFO, productNameExt, Text8String),
    VX_ROW(VXACTLICENSEINFO, vendorName, Text8String),
    VX_ROW(VXACTLICENSEINFO, vendorPhone, Text8String),
    VX_ROW(VXACTLICENSEINFO, vendorEMail, Text8String),
    VX_ROW(VXACTLICENSEINFO, vendorWebPortal, Text8String),
    VX_ROW(VXACTLICENSEINFO, vendorWebService, Text8String),
    VX_ROW(VXACTLICENSEINFO, pluginName, Text8String).optional(),
    VX_ROW(VXACTLICENSEINFO, productIdMinor, U32Long),
    VX_ROW(VXACTLICENSEINFO, productIdMajor, Text8String),
    VX_CUSTOM(VXACTLICENSEINFO, numberOfProductDescriptions, "S"),
    VX_DESCRIPTIONS(VXACTLICENSEINFO),
    VX_ROW(VXACTLICENSEINFO, productSerialNumber, Text8String));

// Here asbNameHash has bytes of its own, so its row shares nothing with another one, unlike in
// VXACTFILEINFO2.
constexpr auto kLicenseInfo2Rows = rowTable<VXACTLICENSEINFO2>(
    VX_ROW(VXACTLICENSEINFO2, boxMask, U16Short),
    VX_ROW(VXACTLICENSEINFO2, serialNumber, U32Long),
    VX_ROW(VXACTLICENSEINFO2, firmCode, U32Long),
    VX_ROW(VXACTLICENSEINFO2, status, U32Long),
    VX_ROW(VXACTLICENSEINFO2, licenseOptions, U32Long),
    VX_ROW(VXACTLICENSEINFO2, productName, Text8String),
    VX_ROW(VXACTLICENSEINFO2, pluginName, Text8String),
    VX_ROW(VXACTLICENSEINFO2, asbNameHash, Bytes).createWhenNull(),
    VX_ROW(VXACTLICENSEINFO2, telephoneId, U32Long),
    VX_ROW(VXACTLICENSEINFO2, vxActId, Text8String),
    VX_CUSTOM(VXACTLICENSEINFO2, numberOfProductDescriptions, "S"),
    VX_DESCRIPTIONS(VXACTLICENSEINFO2),
    VX_ROW(VXACTLICENSEINFO2, productSerialNumber, Text8String),
    VX_ROW(VXACTLICENSEINFO2, extendedSerial, U32Long).optional());

// The record's counts do not fit: the native refuses the call before the runtime sees it.
bool refuseCounts() noexcept
{
    // This sets the last error and leaves no Java exception pending, which is how the caller tells
    // a refusal from a Java failure. The constant false lets the readers return the result of this
    // function directly.
    refuse(kMissingArgument);
    return false;
}

// Both arguments must have one type or the template does not deduce. Callers therefore cast a
// uint16_t count to jsize before comparing it with an array length.
template <class T>
constexpr T minOf(T a, T b) noexcept { return a < b ? a : b; }

// The array must not be null, since GetArrayLength does not accept null. Each caller tests its
// reference first.
jsize arrayLength(JNIEnv* env, jarray array) noexcept { return env->GetArrayLength(array); }

// Product descriptions: the count, unsigned, at most 2000, and an array holding that many
// non-null elements; a count of 0 needs no array.
bool readDescriptions(JNIEnv* env, jobject obj, uint8_t* rec)
{
    // The plain rows have already filled the record, so the count is taken from there and Java is
    // asked only for the array.
    auto* data = reinterpret_cast<VXACTLICENSEDATA*>(rec);
    const uint16_t count = data->numberOfProductDescriptions;
    // The count is compared as an unsigned value, so a Java short of -1 counts as 65535 and is
    // refused. Past this line every index below count lies inside the record's 2000 entries.
    if (count > kMaxProductDescriptions) return refuseCounts();
    if (!count) return true;
    LocalRef<jobjectArray> list(
        env, static_cast<jobjectArray>(env->GetObjectField(obj, fieldId(gVXACTLICENSEDATA, kDataDescriptionsRow))));
    // The array may be longer than the count. With a count of 3 and 5 elements, only elements 0 to
    // 2 are read and the rest are ignored.
    if (!list || arrayLength(env, list.get()) < count) return refuseCounts();
    for (uint16_t i = 0; i < count; ++i) {
        // The reference lives for one pass only. Without that, a full list would hold 2000 local
        // references until the native returns.
        LocalRef<jobject> element(env, env->GetObjectArrayElement(list.get(), i));
        // A null result can mean a null element or a Java error. A pending error is passed on as
        // it is, and only a plain null element becomes a refusal with the last error set.
        if (!element) return javaFailed(env) ? false : refuseCounts();
        // Each element goes straight into its slot: element 2 lands at offset 1160 + 2 * 8 = 1176.
        // When a later element fails, the earlier slots stay filled, so the record must not be
        // used after false.
        if (!readRecord(env, gVXACTPRODUCTDESCRIPTION, element.get(), bytesOf(&data->productDescriptions[i])))
            return false;
    }
    return true;
}

// Permitted platforms: a count above 11 is refused; the entries are copied only from an array
// of exactly the count's length, otherwise they stay zero.
bool readPlatforms(JNIEnv* env, jobject obj, uint8_t* rec)
{
    auto* data = reinterpret_cast<VXACTLICENSEDATA*>(rec);
    // readLicenseDataLists has already refused a count above 11. The local buffer below has just
    // 11 places and depends on that check, so this function must not be called without it.
    const uint32_t count = data->numberOfPermittedPlatforms;
    if (!count) return true;
    LocalRef<jlongArray> list(env, static_cast<jlongArray>(env->GetObjectField(obj, fieldId(gVXACTLICENSEDATA, kPlatformsRow))));
    // A missing array or one of another length is no error here, unlike for the descriptions. A
    // count of 3 with 4 elements returns true, and the record keeps the count of 3 with three zero
    // entries.
    if (!list || static_cast<uint32_t>(arrayLength(env, list.get())) != count) return true;
    // Only the first count values are set by the copy, and the loop after it reads no further.
    jlong values[kMaxPermittedPlatforms];
    // The lengths are known to be equal, so the region lies within the array and the call cannot
    // raise an index error.
    env->GetLongArrayRegion(list.get(), 0, static_cast<jsize>(count), values);
    // A Java long has 64 bits and a record entry 32, so the entries are narrowed one by one and
    // cannot be copied as a block.
    for (uint32_t i = 0; i < count; ++i) data->permittedPlatforms[i] = lo32(values[i]);
    return true;
}

// gVXACTLICENSEDATA carries this function as its own reader, for the lists the table leaves out.
// Both counts must already be in the record when it runs.
bool readLicenseDataLists(JNIEnv* env, jobject obj, uint8_t* rec)
{
    // The platform count is checked first: a refused call reads no description.
    if (reinterpret_cast<const VXACTLICENSEDATA*>(rec)->numberOfPermittedPlatforms > kMaxPermittedPlatforms)
        return refuseCounts();
    // The descriptions come first, and their failure stops the platforms from being read. That
    // matters because a Java error may be pending by then.
    return readDescriptions(env, obj, rec) && readPlatforms(env, obj, rec);
}

// Signatures: the count, unsigned, at most 4, and an array holding that many elements of at
// least 64 bytes each; the first 64 bytes of each fill its slot.
bool readSignatures(JNIEnv* env, jobject obj, uint8_t* rec)
{
    auto* sig = reinterpret_cast<VXACTSIGNATURE*>(rec);
    // The local copy fixes the count for all checks and for the loop. Zero returns before the Java
    // array is looked at, so null is accepted then.
    const uint16_t count = sig->signatureCount;
    if (count > kMaxSignatures) return refuseCounts();
    if (!count) return true;
    LocalRef<jobjectArray> list(env, static_cast<jobjectArray>(env->GetObjectField(obj, fieldId(gVXACTSIGNATURE, kSignatureRow))));
    if (!list || arrayLength(env, list.get()) < count) return refuseCounts();
    // The slot size, 64, comes from the struct itself, so the length check and the copy follow the
    // member if it changes. sizeof does not evaluate its operand, so a constant can be made from a
    // runtime pointer.
    constexpr jsize kSlot = sizeof sig->signature[0];
    for (uint16_t i = 0; i < count; ++i) {
        LocalRef<jbyteArray> element(env, static_cast<jbyteArray>(env->GetObjectArrayElement(list.get(), i)));
        // As in readDescriptions, a pending Java error is left for Java to see, while a plain null
        // element sets the last error.
        if (!element) return javaFailed(env) ? false : refuseCounts();
        // The check comes before the copy because GetByteArrayRegion raises an index exception on
        // a shorter array. A 70-byte element passes and loses its last 6 bytes.
        if (arrayLength(env, element.get()) < kSlot) return refuseCounts();
        // Slot i starts at 16 + 64 * i. The last one, slot 3, covers 208 to 271 and ends exactly
        // with the 272-byte record.
        env->GetByteArrayRegion(element.get(), 0, kSlot, reinterpret_cast<jbyte*>(sig->signature[i]));
    }
    return true;
}

// Writes the count, lowered to the record's room, and as many entries as the Java array holds;
// null elements receive new objects, a null array stays null.
bool writeDescriptions(JNIEnv* env, jobject obj, const RecordType& type, size_t countRow, size_t listRow,
                       uint16_t reported, const VXACTPRODUCTDESCRIPTION* entries)
{
    // Lowering the count keeps the loop inside the record: a reported 2500 becomes 2000, both in
    // the Java count field and for the entries.
    const uint16_t count = minOf(reported, kMaxProductDescriptions);
    // The count is stored before the array is examined, so it can exceed what Java receives. With
    // 5 entries reported and an array of 3, the field says 5 and three elements are written; the
    // caller can see from it that the array was too short.
    env->SetShortField(obj, fieldId(type, countRow), u16ToShort(count));
    // With no entries the Java array is left as it is, so its elements keep whatever they held
    // before.
    if (!count) return true;
    LocalRef<jobjectArray> list(env, static_cast<jobjectArray>(env->GetObjectField(obj, fieldId(type, listRow))));
    if (!list) return true;
    // Elements from n on are not touched either, so the caller must go by the count and not by the
    // array's length.
    const jsize n = minOf(static_cast<jsize>(count), arrayLength(env, list.get()));
    for (jsize i = 0; i < n; ++i) {
        LocalRef<jobject> element(env, elementForWrite(env, list.get(), i, gVXACTPRODUCTDESCRIPTION));
        // Either failure comes with a Java error pending, so the loop stops at once. Elements
        // already written keep their new values.
        if (!element || !writeRecord(env, gVXACTPRODUCTDESCRIPTION, bytesOf(&entries[i]), element.get())) return false;
    }
    return true;
}

// The rows of a result record's description list and, in the file information, its two keys.
struct ListRows {
    size_t count;
    size_t list;
    // For a record without keys, this and dynDataKey hold the number of rows, which is no valid
    // index. Only writeFileInfoLists reads them, and it is used only with the two file information
    // records.
    size_t boxMemoryKey;
    size_t dynDataKey;
};

// With keys set to true for kFileInfoRows the result is {14, 15, 16, 17}. For kLicenseInfoRows,
// which has 19 rows and no keys, it is {16, 17, 19, 19}.
template <size_t N>
constexpr ListRows listRows(const std::array<FieldRow, N>& rows, bool keys) noexcept
{
    return {rowIndex(rows, "numberOfProductDescriptions"), rowIndex(rows, "productDescriptions"),
            keys ? rowIndex(rows, "symKeyBoxMemory") : N, keys ? rowIndex(rows, "symKeyDynData") : N};
}

constexpr ListRows kFileInfoLists = listRows(kFileInfoRows, true);
constexpr ListRows kFileInfo2Lists = listRows(kFileInfo2Rows, true);
constexpr ListRows kLicenseInfoLists = listRows(kLicenseInfoRows, false);
constexpr ListRows kLicenseInfo2Lists = listRows(kLicenseInfo2Rows, false);

// The count and the list lie at different offsets in the four result records, for example 4364 and
// 4368 against 146 and 148. A template over the record type lets the compiler choose them by
// member name.
template <class Rec>
bool writeDescriptionsOf(JNIEnv* env, const Rec* rec, jobject obj, const RecordType& type, const ListRows& rows)
{
    return writeDescriptions(env, obj, type, rows.count, rows.list, rec->numberOfProductDescriptions,
                             rec->productDescriptions);
}

// A null key field receives a new key object whose two new arrays hold the key's bytes; an
// existing object was written by its row, and its null arrays stay null.
bool createMissingKey(JNIEnv* env, jobject obj, jfieldID fid, const VXACTSYMKEY& key)
{
    // The key's row has been written before this runs, so an object found here needs nothing more.
    LocalRef<jobject> existing(env, env->GetObjectField(obj, fid));
    if (existing) return true;
    // The new object and its field IDs come from gVXACTSYMKEY, so that record's cache has to be
    // filled as well as the one of the record being written.
    LocalRef<jobject> created(env, newRecordObject(env, gVXACTSYMKEY));
    if (!created) return false;
    LocalRef<jbyteArray> symKey(env, newByteArray(env, key.symKey, sizeof key.symKey));
    if (!symKey) return false;
    env->SetObjectField(created.get(), fieldId(gVXACTSYMKEY, kSymKeyRow), symKey.get());
    LocalRef<jbyteArray> point(env, newByteArray(env, key.ephemeralPoint, sizeof key.ephemeralPoint));
    if (!point) return false;
    env->SetObjectField(created.get(), fieldId(gVXACTSYMKEY, kEphemeralPointRow), point.get());
    // The key is attached last. When an allocation fails on the way, the outer field is still null
    // and Java never sees a key with only one of its arrays.
    env->SetObjectField(obj, fid, created.get());
    return true;
}

// The steps are joined by && so that the first failure ends the work; most JNI calls are not
// allowed while a Java error is pending.
template <class Rec>
bool writeFileInfoLists(JNIEnv* env, const Rec* rec, jobject obj, const RecordType& type, const ListRows& rows)
{
    return writeDescriptionsOf(env, rec, obj, type, rows) &&
           createMissingKey(env, obj, fieldId(type, rows.boxMemoryKey), rec->symKeyBoxMemory) &&
           createMissingKey(env, obj, fieldId(type, rows.dynDataKey), rec->symKeyDynData);
}

// The engine calls every record's writer with plain bytes, so this wrapper restores the type and
// supplies the matching record type and row indexes. These three must belong to the same record.
bool writeFileInfoExtra(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    return writeFileInfoLists(env, reinterpret_cast<const VXACTFILEINFO*>(rec), obj, gVXACTFILEINFO, kFileInfoLists);
}

bool writeFileInfo2Extra(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    return writeFileInfoLists(env, reinterpret_cast<const VXACTFILEINFO2*>(rec), obj, gVXACTFILEINFO2, kFileInfo2Lists);
}

bool writeLicenseInfoExtra(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    return writeDescriptionsOf(env, reinterpret_cast<const VXACTLICENSEINFO*>(rec), obj, gVXACTLICENSEINFO,
                               kLicenseInfoLists);
}

bool writeLicenseInfo2Extra(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    return writeDescriptionsOf(env, reinterpret_cast<const VXACTLICENSEINFO2*>(rec), obj, gVXACTLICENSEINFO2,
                               kLicenseInfo2Lists);
}

// Writes digest slots 0 .. n - 1 into the array's elements; a null element receives a new array.
bool fillDigests(JNIEnv* env, jobjectArray digests, const VXACTDIGEST* d, jsize n)
{
    constexpr size_t kDigestSize = sizeof d->digest[0];
    for (jsize i = 0; i < n; ++i) {
        LocalRef<jbyteArray> element(env, static_cast<jbyteArray>(env->GetObjectArrayElement(digests, i)));
        if (element) {
            writeByteArray(env, d->digest[i], kDigestSize, element.get());
            continue;
        }
        LocalRef<jbyteArray> fresh(env, newByteArray(env, d->digest[i], kDigestSize));
        if (!fresh) return false;
        // Storing into an object array can raise a Java error, which storing into a field does
        // not. The check that follows keeps the next pass from making JNI calls with that error
        // pending.
        env->SetObjectArrayElement(digests, i, fresh.get());
        if (javaFailed(env)) return false;
    }
    return true;
}

// Digests: the count, lowered to the record's room, goes to digestCount. A count of 0 leaves a
// null digest array; otherwise a null array receives a new one of the count's length, and the
// elements up to the count and the array's length receive their 32 bytes.
bool writeDigests(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    const auto* d = reinterpret_cast<const VXACTDIGEST*>(rec);
    // A record that reports 7 digests is treated as having 4, so the slots read below stay inside
    // the struct.
    const uint16_t count = minOf(static_cast<uint16_t>(d->digestCount), kMaxDigests);
    env->SetShortField(obj, fieldId(gVXACTDIGEST, kDigestCountRow), u16ToShort(count));
    const jfieldID fid = fieldId(gVXACTDIGEST, kDigestRow);
    if (!count) {
        // This also drops an array the caller supplied, so digests from an earlier call do not
        // remain beside a count of 0.
        env->SetObjectField(obj, fid, nullptr);
        return true;
    }
    LocalRef<jobjectArray> list(env, static_cast<jobjectArray>(env->GetObjectField(obj, fid)));
    // A supplied array is kept even when it is too short: for a count of 3 and a length of 2,
    // digestCount says 3 and two digests are written.
    if (list) return fillDigests(env, list.get(), d, minOf(static_cast<jsize>(count), arrayLength(env, list.get())));
    LocalRef<jclass> byteArray(env, classOf(env, gByteArrayClass));
    if (!byteArray) return false;
    // All elements start as null, so fillDigests takes its creating branch for each of them.
    LocalRef<jobjectArray> created(env, env->NewObjectArray(count, byteArray.get(), nullptr));
    if (!created) return false;
    // The array is attached before it is filled. If filling fails, the object holds a partly
    // filled array, and the caller learns of it by false and the pending Java error.
    env->SetObjectField(obj, fid, created.get());
    return fillDigests(env, created.get(), d, count);
}

}  // namespace

// The record types are not const because the engine keeps the class and field IDs it has looked up
// in them. This one serves both directions, as the element type of the licence data that is read
// and of the four results that are written.
RecordType gVXACTPRODUCTDESCRIPTION = recordType<VXACTPRODUCTDESCRIPTION, kDescriptionRows>();
RecordType gVXACTACTIVATION = recordType<VXACTACTIVATION, kActivationRows>();
// The first argument is the record's own reader and the second its writer. A custom row needs one
// of them for the direction in which the record is used.
RecordType gVXACTLICENSEDATA = recordType<VXACTLICENSEDATA, kLicenseDataRows>(readLicenseDataLists);
RecordType gVXACTREQUEST = recordType<VXACTREQUEST, kRequestRows>();
RecordType gVXACTSIGNATURE = recordType<VXACTSIGNATURE, kSignatureRows>(readSignatures);
RecordType gVXACTSYMKEY = recordType<VXACTSYMKEY, kSymKeyRows>();
// Results are only written, so the reader is null. Reading such a record would need a reader for
// its custom rows first.
RecordType gVXACTDIGEST = recordType<VXACTDIGEST, kDigestRows>(nullptr, writeDigests);
RecordType gVXACTFILEINFO = recordType<VXACTFILEINFO, kFileInfoRows>(nullptr, writeFileInfoExtra);
RecordType gVXACTFILEINFO2 = recordType<VXACTFILEINFO2, kFileInfo2Rows>(nullptr, writeFileInfo2Extra);
RecordType gVXACTLICENSEINFO = recordType<VXACTLICENSEINFO, kLicenseInfoRows>(nullptr, writeLicenseInfoExtra);
RecordType gVXACTLICENSEINFO2 = recordType<VXACTLICENSEINFO2, kLicenseInfo2Rows>(nullptr, writeLicenseInfo2Extra);

// The writer may create the digest array, whose element class is byte[].
bool cacheIds_VXACTDIGEST(JNIEnv* env)
{
    LocalRef<jclass> byteArray(env, classOf(env, gByteArrayClass));
    return byteArray && cacheIds(env, gVXACTDIGEST);
}

}  // namespace vx
