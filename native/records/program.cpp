// Tables and converters of the licence programming records. Each table lists the Java fields in
// their documented order, each by its struct member and rule; texts, data and option areas,
// whose lengths the record or the native carries, are read by the converters below the tables.
#include "records/program.h"

#include "frame/arrays.h"
#include "frame/bytes.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/rules.h"
#include "frame/scoped.h"
#include "frame/text.h"

namespace vx {

namespace {

// Input longer than its field is refused like a missing argument.
constexpr ErrorCode kTooLong = kMissingArgument;

// The Java field is called vxBoxInfoUser while the struct member is boxInfoUser, so the row
// carries the Java name separately; without it the lookup would ask for a field of the member's
// name.
constexpr auto kCreateItemRows = rowTable<VXCREATEITEM>(
    VX_ROW(VXCREATEITEM, firmCode, U32Long),
    VX_ROW(VXCREATEITEM, firmItemType, U32Long),
    VX_RECORD(VXCREATEITEM, boxInfoUser).named("vxBoxInfoUser"),
    VX_ROW(VXCREATEITEM, firmUpdateCounter, U32Long),
    VX_ROW(VXCREATEITEM, productCode, U32Long),
    VX_ROW(VXCREATEITEM, idOem, U32Long),
    VX_ROW(VXCREATEITEM, firmwareBuild, U32Long));

// The item types are 16 bits wide here but long in Java, so values above 32767 stay positive
// there, unlike firmItemReference and firmAccessCounter, which are shorts. The text row is only a
// place and a signature; the hook given to recordType below does the reading.
constexpr auto kAddFirmItemRows = rowTable<VXPROGRAM_ADD_FIRMITEM>(
    VX_ROW(VXPROGRAM_ADD_FIRMITEM, firmItemReference, U16Short),
    VX_ROW(VXPROGRAM_ADD_FIRMITEM, firmItemTypePlain, U16Long),
    VX_ROW(VXPROGRAM_ADD_FIRMITEM, publicLicensorKey, Bytes),
    VX_ROW(VXPROGRAM_ADD_FIRMITEM, firmItemTypeEncrypted, U16Long),
    VX_ROW(VXPROGRAM_ADD_FIRMITEM, firmAccessCounter, U16Short),
    VX_ROW(VXPROGRAM_ADD_FIRMITEM, firmUpdateCounter, U32Long),
    VX_ROW(VXPROGRAM_ADD_FIRMITEM, firmPreciseTime, U32Long),
    VX_ROW(VXPROGRAM_ADD_FIRMITEM, reserved, U32Long),
    VX_ROW(VXPROGRAM_ADD_FIRMITEM, firmKey, Bytes),
    VX_ROW(VXPROGRAM_ADD_FIRMITEM, sessionId, Bytes),
    VX_CUSTOM(VXPROGRAM_ADD_FIRMITEM, text, kStringSig));  // with textLength, read only

constexpr auto kUpdateFirmItemRows = rowTable<VXPROGRAM_UPDATE_FIRMITEM>(
    VX_ROW(VXPROGRAM_UPDATE_FIRMITEM, firmItemReference, U16Short),
    VX_ROW(VXPROGRAM_UPDATE_FIRMITEM, ctrl, U16Short),
    VX_ROW(VXPROGRAM_UPDATE_FIRMITEM, firmAccessCounter, U16Short),
    VX_ROW(VXPROGRAM_UPDATE_FIRMITEM, firmUpdateCounter, U32Long),
    VX_ROW(VXPROGRAM_UPDATE_FIRMITEM, firmPreciseTime, U32Long),
    VX_CUSTOM(VXPROGRAM_UPDATE_FIRMITEM, text, kStringSig));  // with textLength, read only

constexpr auto kDeleteFirmItemRows = rowTable<VXPROGRAM_DELETE_FIRMITEM>(
    VX_ROW(VXPROGRAM_DELETE_FIRMITEM, firmItemReference, U16Short),
    VX_ROW(VXPROGRAM_DELETE_FIRMITEM, trailingValidationBlock, Bytes));

// No hook is given for this record below, so the custom row is served by readOptionArea and
// writeOptionArea, which the converters call with the row's index. A plain readRecord would fill
// the two references and leave the option area alone.
constexpr auto kAddProductItemRows = rowTable<VXPROGRAM_ADD_PRODUCTITEM>(
    VX_ROW(VXPROGRAM_ADD_PRODUCTITEM, firmItemReference, U16Short),
    VX_ROW(VXPROGRAM_ADD_PRODUCTITEM, productItemSuccessorReference, U16Short),
    VX_CUSTOM(VXPROGRAM_ADD_PRODUCTITEM, productItemOptionBuffer, "[B"));  // the option area

constexpr auto kUpdateProductItemRows = rowTable<VXPROGRAM_UPDATE_PRODUCTITEM>(
    VX_ROW(VXPROGRAM_UPDATE_PRODUCTITEM, firmItemReference, U16Short),
    VX_ROW(VXPROGRAM_UPDATE_PRODUCTITEM, productItemReference, U16Short),
    VX_ROW(VXPROGRAM_UPDATE_PRODUCTITEM, ctrl, U16Short),
    VX_CUSTOM(VXPROGRAM_UPDATE_PRODUCTITEM, productItemOptionBuffer, "[B"));  // the option area

constexpr auto kDeleteProductItemRows = rowTable<VXPROGRAM_DELETE_PRODUCTITEM>(
    VX_ROW(VXPROGRAM_DELETE_PRODUCTITEM, firmItemReference, U16Short),
    VX_ROW(VXPROGRAM_DELETE_PRODUCTITEM, productItemReference, U16Short),
    VX_ROW(VXPROGRAM_DELETE_PRODUCTITEM, trailingValidationBlock, Bytes));

constexpr auto kBoxLockRows = rowTable<VXPROGRAM_BOXLOCK>(
    VX_ROW(VXPROGRAM_BOXLOCK, ctrl, U32Long),
    VX_ROW(VXPROGRAM_BOXLOCK, reserve, U32Long),
    VX_CUSTOM(VXPROGRAM_BOXLOCK, userKey, "[B"));  // read only
// The index is found by the Java name, so rows can be added or reordered above it without touching
// readUserKey.
constexpr size_t kUserKeyRow = rowIndex(kBoxLockRows, "userKey");

constexpr auto kBoxControlRows = rowTable<VXPROGRAM_BOXCONTROL>(
    VX_ROW(VXPROGRAM_BOXCONTROL, ctrl, U32Long),
    VX_ROW(VXPROGRAM_BOXCONTROL, indicatorFlags, U16Short),
    VX_ROW(VXPROGRAM_BOXCONTROL, reserve, U16Short));

// Unlike in VXPROGRAM_BOXLOCK, userKey is an ordinary Bytes row here and needs no hook.
constexpr auto kUserKeyRows = rowTable<VXPROGRAM_USERKEY>(
    VX_ROW(VXPROGRAM_USERKEY, reserved, U16Short),
    VX_ROW(VXPROGRAM_USERKEY, ctrl, U16Short),
    VX_ROW(VXPROGRAM_USERKEY, ctrlEncr, U16Short),
    VX_ROW(VXPROGRAM_USERKEY, reservedEncr, Bytes),
    VX_ROW(VXPROGRAM_USERKEY, userKey, Bytes),
    VX_ROW(VXPROGRAM_USERKEY, tvb, Bytes));

// cbData is looked up with the others, but the length field always holds data's length.
constexpr auto kProtDataRows = rowTable<VXCPIO_PROTDATA>(
    VX_CUSTOM(VXCPIO_PROTDATA, data, "[B"),  // with dataLength
    VX_ROW(VXCPIO_PROTDATA, reserve, Bytes),
    VX_CUSTOM(VXCPIO_PROTDATA, dataLength, "S").named("cbData"));

constexpr auto kExtProtDataRows = rowTable<VXCPIO_EXTPROTDATA>(
    VX_ROW(VXCPIO_EXTPROTDATA, extType, U16Short),
    VX_ROW(VXCPIO_EXTPROTDATA, reserve, U32Long),
    VX_CUSTOM(VXCPIO_EXTPROTDATA, data, "[B"));  // with dataLength

// cbTotal is copied from Java as it stands and is not worked out from data; only dataLength
// follows the array that was really passed.
constexpr auto kHiddenDataRows = rowTable<VXCPIO_HIDDENDATA>(
    VX_ROW(VXCPIO_HIDDENDATA, extType, U16Short),
    VX_ROW(VXCPIO_HIDDENDATA, cbTotal, U16Short),
    VX_ROW(VXCPIO_HIDDENDATA, reserve, Bytes),
    VX_ROW(VXCPIO_HIDDENDATA, hiddenDataAccessCode, U32Long),
    VX_CUSTOM(VXCPIO_HIDDENDATA, data, "[B"));  // with dataLength

// As with cbTotal above, total is the caller's own number, independent of the length that the hook
// stores.
constexpr auto kSecretDataRows = rowTable<VXCPIO_SECRETDATA>(
    VX_ROW(VXCPIO_SECRETDATA, extType, U16Short),
    VX_ROW(VXCPIO_SECRETDATA, total, U16Short),
    VX_ROW(VXCPIO_SECRETDATA, reserve, U16Short),
    VX_CUSTOM(VXCPIO_SECRETDATA, data, "[B"));  // with dataLength

constexpr auto kUserDataRows = rowTable<VXCPIO_USERDATA>(
    VX_ROW(VXCPIO_USERDATA, reserve, Bytes),
    VX_CUSTOM(VXCPIO_USERDATA, data, "[B"));  // with dataLength

constexpr auto kOptionTextRows = rowTable<VXCPIO_TEXT>(
    VX_ROW(VXCPIO_TEXT, reserve, Bytes),
    VX_CUSTOM(VXCPIO_TEXT, text, kStringSig));  // with textLength

// reserve is looked up with the others but never read: the runtime always receives 0.
constexpr auto kProductCodeRows = rowTable<VXCPIO_PRODUCTCODE>(
    VX_ROW(VXCPIO_PRODUCTCODE, tvbCtrl, U32Long),
    VX_ROW(VXCPIO_PRODUCTCODE, firmItemReference, U16Short),
    VX_ROW(VXCPIO_PRODUCTCODE, productItemReference, U16Short),
    VX_ROW(VXCPIO_PRODUCTCODE, productCode, U32Long),
    VX_CUSTOM(VXCPIO_PRODUCTCODE, reserve, "J"));

// Both members are nested records, so each is converted through the table of its own type rather
// than by a rule for single values.
constexpr auto kMaintenancePeriodRows = rowTable<VXCPIO_MAINTENANCEPERIOD>(
    VX_RECORD(VXCPIO_MAINTENANCEPERIOD, startPeriod),
    VX_RECORD(VXCPIO_MAINTENANCEPERIOD, endPeriod));

constexpr auto kValidateDeleteRows = rowTable<VXVALIDATE_DELETEFI>(
    VX_ROW(VXVALIDATE_DELETEFI, fiCtrl, U32Long),
    VX_ROW(VXVALIDATE_DELETEFI, firmCode, U32Long),
    VX_ROW(VXVALIDATE_DELETEFI, systemTime, U32Long),
    VX_ROW(VXVALIDATE_DELETEFI, firmUpdateCounter, U32Long),
    VX_ROW(VXVALIDATE_DELETEFI, trailingValidationBlock, Bytes));

constexpr auto kReserveRows = rowTable<VXRESERVEFI>(
    VX_ROW(VXRESERVEFI, firmItemRef, U16Short),
    VX_ROW(VXRESERVEFI, sessionId, Bytes),
    VX_ROW(VXRESERVEFI, reserve, Bytes));

// Refuses input longer than its field; the reader then reports that the native must stop.
bool tooLong()
{
    // The code is the one used for a missing argument, so a caller cannot tell the two cases apart
    // by it. The false result lets a reader end with a single return statement.
    refuse(kTooLong);
    return false;
}

// Hook for the userKey row. It hands over the size of the field as the limit and, unlike the
// counted readers below, stores no length, since it fills nothing but the key itself.
bool readUserKey(JNIEnv* env, jobject obj, uint8_t* rec)
{
    // Hooks share one signature for all records and get plain bytes, so the cast is right only
    // while this hook is registered for VXPROGRAM_BOXLOCK alone.
    auto* lock = reinterpret_cast<VXPROGRAM_BOXLOCK*>(rec);
    LocalRef<jbyteArray> key(env, static_cast<jbyteArray>(env->GetObjectField(obj, fieldId(gVXPROGRAM_BOXLOCK, kUserKeyRow))));
    return readByteArray(env, key.get(), lock->userKey, sizeof lock->userKey);
}

// Read hook of a custom String row: the text into its 16-bit field and its length in UTF-16
// units into the u16 at lengthOffset; a null text stores nothing and the length 0. A text of
// more units than the field holds is refused before anything is copied.
template <RecordType& type, size_t row, size_t lengthOffset>
bool readCountedText(JNIEnv* env, jobject obj, uint8_t* rec)
{
    // Offset and width come from the row, so one template serves each record with a counted text;
    // only the place of the length is passed separately.
    const FieldRow& r = type.rows[row];
    LocalRef<jstring> text(env, static_cast<jstring>(env->GetObjectField(obj, fieldId(type, row))));
    // GetStringLength must not be given null, hence the test. It counts UTF-16 units, not
    // characters: a letter followed by an emoji outside the basic plane gives 3.
    const uint32_t n = text ? static_cast<uint32_t>(env->GetStringLength(text.get())) : 0;
    // The width is in bytes and a unit takes two: a field of 64 bytes takes 32 units, and 33 are
    // refused. A text that fills the field exactly passes, so readers of the record must go by the
    // length and not look for a terminator.
    if (n > r.width / 2) return tooLong();
    // The cast loses nothing as long as the field holds no more than 65535 units, because n has
    // just been checked against it. The length is stored before the copy, so after a false result
    // it may be set without its text.
    storeU16(rec + lengthOffset, static_cast<uint16_t>(n));
    return javaStringToWide(env, text.get(), rec + r.offset, r.width, nullptr);
}

// Read hook of a custom byte[] row: the bytes into their field and their count into the u16 at
// lengthOffset; a null array stores nothing and the length 0. A longer array is refused.
template <RecordType& type, size_t row, size_t lengthOffset>
bool readCountedData(JNIEnv* env, jobject obj, uint8_t* rec)
{
    // Same scheme as readCountedText, but width and count are both in bytes, so there is no
    // halving.
    const FieldRow& r = type.rows[row];
    // The field id belongs to this type and row, so the template arguments must name the record
    // that the hook is registered for.
    LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(env->GetObjectField(obj, fieldId(type, row))));
    const uint32_t n = data ? static_cast<uint32_t>(env->GetArrayLength(data.get())) : 0;
    // An array as long as the field is accepted. The check comes before the store, so a refused
    // array leaves both the length field and the data untouched.
    if (n > r.width) return tooLong();
    // The u16 can state at most 65535 bytes; a record with a wider data field would need a wider
    // length as well.
    storeU16(rec + lengthOffset, static_cast<uint16_t>(n));
    return readByteArray(env, data.get(), rec + r.offset, r.width);
}

// The option area of a product item step: up to 65536 bytes from Java, never its last byte. The
// array's length (0 for null) is the size the runtime is given; a longer array is refused.
bool readOptionArea(JNIEnv* env, RecordType& type, size_t row, jobject obj, uint8_t* rec, uint32_t* length)
{
    *length = 0;
    // The fixed members are read first. If the option array is refused afterwards, they are
    // already in rec, so a caller must drop the whole record when the result is false.
    if (!readRecord(env, type, obj, rec)) return false;
    // A null object is no error here: the result is true with length 0, and the fields of the
    // object must not be asked for.
    if (!obj) return true;
    const FieldRow& r = type.rows[row];
    // The row is 65537 bytes wide, so this gives 65536. That number does not fit into 16 bits,
    // which is why the length goes out through a u32 and not through a field like dataLength.
    const size_t fromJava = r.width - 1;
    LocalRef<jbyteArray> options(env, static_cast<jbyteArray>(env->GetObjectField(obj, fieldId(type, row))));
    const uint32_t n = options ? static_cast<uint32_t>(env->GetArrayLength(options.get())) : 0;
    // An array of 65536 bytes passes and one of 65537 is refused. Length is still 0 at this point,
    // so a refusal does not leave a size behind for bytes that were not copied.
    if (n > fromJava) return tooLong();
    *length = n;
    // Passing the reduced limit, not the row's width, keeps the copy away from the last byte of
    // the area.
    return readByteArray(env, options.get(), rec + r.offset, fromJava);
}

// Writes the head, then replaces a non-null option buffer by a new array of the first
// min(R, 65537) bytes of the option area; the old array is left as it was, a null field stays null.
bool writeOptionArea(JNIEnv* env, RecordType& type, size_t row, const uint8_t* rec, uint32_t sequenceLength,
                     jobject obj)
{
    // The head goes first, and a failure there ends the call before the option buffer is replaced.
    if (!writeRecord(env, type, rec, obj)) return false;
    if (!obj) return true;
    const FieldRow& r = type.rows[row];
    const jfieldID fid = fieldId(type, row);
    // The old array is fetched only to learn whether the field is null; neither its content nor
    // its length matters.
    LocalRef<jbyteArray> old(env, static_cast<jbyteArray>(env->GetObjectField(obj, fid)));
    if (!old) return true;
    // The clamp keeps the copy inside the record if the reported length is larger than the area:
    // 300 gives 300 bytes, 70000 gives 65537. Here the full width counts, including the last byte
    // that input from Java cannot reach.
    const size_t n = sequenceLength < r.width ? sequenceLength : r.width;
    LocalRef<jbyteArray> sequence(env, newByteArray(env, rec + r.offset, n));
    // Without a new array the field keeps the old one, though the head has already been written to
    // the object.
    if (!sequence) return false;
    // Java code that kept its own reference to the old array does not see the result; it has to
    // read the field again.
    env->SetObjectField(obj, fid, sequence.get());
    return true;
}

// Both indexes are looked up by Java name in their own table. They differ, 2 for adding and 3 for
// updating, because the update record has the extra ctrl row, so they must not be swapped.
constexpr size_t kAddProductItemAreaRow = rowIndex(kAddProductItemRows, "productItemOptionBuffer");
constexpr size_t kUpdateProductItemAreaRow = rowIndex(kUpdateProductItemRows, "productItemOptionBuffer");

// Builds the hook from the record's name: the g prefix gives its RecordType, and the table must
// have a row with the Java name text and the struct a member textLength. The index must come from
// the same table that the RecordType is made from.
#define VX_COUNTED_TEXT(Rec, rows) \
    readCountedText<g##Rec, rowIndex(rows, "text"), offsetof(Rec, textLength)>
// The same for byte arrays, with a row named data and a member dataLength.
#define VX_COUNTED_DATA(Rec, rows) \
    readCountedData<g##Rec, rowIndex(rows, "data"), offsetof(Rec, dataLength)>

}  // namespace

RecordType gVXCREATEITEM = recordType<VXCREATEITEM, kCreateItemRows>();
// The hook names the very object being defined here. That works because a template takes it by
// reference and needs only its identity, not its value, at that point.
RecordType gVXPROGRAM_ADD_FIRMITEM =
    recordType<VXPROGRAM_ADD_FIRMITEM, kAddFirmItemRows>(VX_COUNTED_TEXT(VXPROGRAM_ADD_FIRMITEM, kAddFirmItemRows));
RecordType gVXPROGRAM_UPDATE_FIRMITEM = recordType<VXPROGRAM_UPDATE_FIRMITEM, kUpdateFirmItemRows>(
    VX_COUNTED_TEXT(VXPROGRAM_UPDATE_FIRMITEM, kUpdateFirmItemRows));
RecordType gVXPROGRAM_DELETE_FIRMITEM = recordType<VXPROGRAM_DELETE_FIRMITEM, kDeleteFirmItemRows>();
RecordType gVXPROGRAM_ADD_PRODUCTITEM = recordType<VXPROGRAM_ADD_PRODUCTITEM, kAddProductItemRows>();
RecordType gVXPROGRAM_UPDATE_PRODUCTITEM = recordType<VXPROGRAM_UPDATE_PRODUCTITEM, kUpdateProductItemRows>();
RecordType gVXPROGRAM_DELETE_PRODUCTITEM = recordType<VXPROGRAM_DELETE_PRODUCTITEM, kDeleteProductItemRows>();
// The hook is written above this definition and uses the object by name, relying on its
// declaration in program.h.
RecordType gVXPROGRAM_BOXLOCK = recordType<VXPROGRAM_BOXLOCK, kBoxLockRows>(readUserKey);
RecordType gVXPROGRAM_BOXCONTROL = recordType<VXPROGRAM_BOXCONTROL, kBoxControlRows>();
RecordType gVXPROGRAM_USERKEY = recordType<VXPROGRAM_USERKEY, kUserKeyRows>();
// The table has two custom rows but one hook: it reads data and stores the length itself, so the
// row named cbData needs no reader.
RecordType gVXCPIO_PROTDATA = recordType<VXCPIO_PROTDATA, kProtDataRows>(VX_COUNTED_DATA(VXCPIO_PROTDATA, kProtDataRows));
RecordType gVXCPIO_EXTPROTDATA =
    recordType<VXCPIO_EXTPROTDATA, kExtProtDataRows>(VX_COUNTED_DATA(VXCPIO_EXTPROTDATA, kExtProtDataRows));
RecordType gVXCPIO_HIDDENDATA =
    recordType<VXCPIO_HIDDENDATA, kHiddenDataRows>(VX_COUNTED_DATA(VXCPIO_HIDDENDATA, kHiddenDataRows));
RecordType gVXCPIO_SECRETDATA =
    recordType<VXCPIO_SECRETDATA, kSecretDataRows>(VX_COUNTED_DATA(VXCPIO_SECRETDATA, kSecretDataRows));
RecordType gVXCPIO_USERDATA = recordType<VXCPIO_USERDATA, kUserDataRows>(VX_COUNTED_DATA(VXCPIO_USERDATA, kUserDataRows));
RecordType gVXCPIO_TEXT = recordType<VXCPIO_TEXT, kOptionTextRows>(VX_COUNTED_TEXT(VXCPIO_TEXT, kOptionTextRows));
// Without a hook the custom row reserve stays unread, which is what the note at its table relies
// on.
RecordType gVXCPIO_PRODUCTCODE = recordType<VXCPIO_PRODUCTCODE, kProductCodeRows>();
RecordType gVXCPIO_MAINTENANCEPERIOD = recordType<VXCPIO_MAINTENANCEPERIOD, kMaintenancePeriodRows>();
RecordType gVXVALIDATE_DELETEFI = recordType<VXVALIDATE_DELETEFI, kValidateDeleteRows>();
RecordType gVXRESERVEFI = recordType<VXRESERVEFI, kReserveRows>();

// The record's length field holds the text's full length: a longer text has been refused.
bool fromJava_VXPROGRAM_UPDATE_FIRMITEM(JNIEnv* env, jobject obj, VXPROGRAM_UPDATE_FIRMITEM* rec, uint32_t* units)
{
    const bool read = readRecord(env, gVXPROGRAM_UPDATE_FIRMITEM, obj, bytesOf(rec));
    *units = loadU16(bytesOf(rec) + offsetof(VXPROGRAM_UPDATE_FIRMITEM, textLength));
    return read;
}

bool fromJava_VXPROGRAM_ADD_PRODUCTITEM(JNIEnv* env, jobject obj, VXPROGRAM_ADD_PRODUCTITEM* rec, uint32_t* length)
{
    // The row index must belong to the same record as the RecordType, since readOptionArea takes
    // both the field id and the offset from it.
    return readOptionArea(env, gVXPROGRAM_ADD_PRODUCTITEM, kAddProductItemAreaRow, obj, bytesOf(rec), length);
}
bool toJava_VXPROGRAM_ADD_PRODUCTITEM(JNIEnv* env, const VXPROGRAM_ADD_PRODUCTITEM* rec, uint32_t sequenceLength,
                                      jobject obj)
{
    // sequenceLength comes from the caller and may exceed the area; writeOptionArea cuts it to the
    // row's width.
    return writeOptionArea(env, gVXPROGRAM_ADD_PRODUCTITEM, kAddProductItemAreaRow, bytesOf(rec), sequenceLength, obj);
}

bool fromJava_VXPROGRAM_UPDATE_PRODUCTITEM(JNIEnv* env, jobject obj, VXPROGRAM_UPDATE_PRODUCTITEM* rec,
                                           uint32_t* length)
{
    return readOptionArea(env, gVXPROGRAM_UPDATE_PRODUCTITEM, kUpdateProductItemAreaRow, obj, bytesOf(rec), length);
}
bool toJava_VXPROGRAM_UPDATE_PRODUCTITEM(JNIEnv* env, const VXPROGRAM_UPDATE_PRODUCTITEM* rec,
                                         uint32_t sequenceLength, jobject obj)
{
    return writeOptionArea(env, gVXPROGRAM_UPDATE_PRODUCTITEM, kUpdateProductItemAreaRow, bytesOf(rec),
                           sequenceLength, obj);
}

}  // namespace vx
