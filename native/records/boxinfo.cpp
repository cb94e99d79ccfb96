// Tables and writers of the box information records. Each table lists the Java fields in their
// documented order, each by its struct member and rule.
#include "records/boxinfo.h"

#include <cstdio>

#include "frame/bytes.h"
#include "frame/rules.h"
#include "frame/scoped.h"
#include "frame/text.h"

namespace vx {

namespace {

// Copies native box information structs into existing Java objects. Each table pairs struct
// members with Java fields and a conversion rule; the RecordType built from a table goes, with the
// struct's raw bytes, to writeRecord in the matching toJava_ function. VXSYSTEM and VXBOXSTATUS
// also need code of their own, so their record types carry a writer function for the custom rows.
// Those writers reach their Java fields through row indices looked up by name in the same tables,
// so a renamed row must be renamed in its rowIndex call too.
constexpr auto kChipInfoRows = rowTable<VXCHIPINFO>(
    VX_ROW(VXCHIPINFO, firmwareBuild, U32Long),
    VX_ROW(VXCHIPINFO, firmwareBuildTop, U32Long),
    VX_ROW(VXCHIPINFO, mdfaLba, U32Long),
    VX_ROW(VXCHIPINFO, reserved, U32Long),
    VX_ROW(VXCHIPINFO, chipType, U16Short),
    VX_ROW(VXCHIPINFO, siliconRevision, U16Short),
    VX_ROW(VXCHIPINFO, idFactory, U16Short),
    VX_ROW(VXCHIPINFO, productYear, U16Short),
    VX_ROW(VXCHIPINFO, lotNumber, U16Short),
    VX_ROW(VXCHIPINFO, idWafer, U16Short),
    VX_ROW(VXCHIPINFO, idChipOnWafer, U16Short),
    VX_ROW(VXCHIPINFO, downgradeCount, U16Short));

// Older classes call the text at offset 264 "reserved".
constexpr auto kUsbChipInfoRows = rowTable<VXUSBCHIPINFO>(
    VX_ROW(VXUSBCHIPINFO, firmwareMajor, U16Long),
    VX_ROW(VXUSBCHIPINFO, firmwareMinor, U16Long),
    VX_ROW(VXUSBCHIPINFO, flashSize, U32Long),
    VX_ROW(VXUSBCHIPINFO, nodeDescription, Text8Buffer),
    VX_ROW(VXUSBCHIPINFO, nodes, Text8Buffer).fallback("reserved"));

constexpr auto kMemInfoRows = rowTable<VXMEMINFO>(
    VX_ROW(VXMEMINFO, free4ByteBlock, U16Short),
    VX_ROW(VXMEMINFO, free8ByteBlock, U16Short),
    VX_ROW(VXMEMINFO, free16ByteBlock, U16Short),
    VX_ROW(VXMEMINFO, free32ByteBlock, U16Short),
    VX_ROW(VXMEMINFO, free64ByteBlock, U16Short),
    VX_ROW(VXMEMINFO, free128ByteBlock, U16Short),
    VX_ROW(VXMEMINFO, free256ByteBlock, U16Short),
    VX_ROW(VXMEMINFO, free512ByteBlock, U16Short));

// Bytes 16 to 23 are not transferred.
constexpr auto kSystemRows = rowTable<VXSYSTEM>(
    VX_ROW(VXSYSTEM, idPlatform, U32Long),
    VX_ROW(VXSYSTEM, systemKernelVersion, U32Long),
    VX_CUSTOM(VXSYSTEM, ipAddress, kStringBufferSig),     // four u16, appended as dotted text
    VX_CUSTOM(VXSYSTEM, computerName, kStringBufferSig));  // appended after ipAddress
// Looked up by name rather than written as a number, so rows can be moved without writeSystemTexts
// storing into the wrong field.
constexpr size_t kIpAddressRow = rowIndex(kSystemRows, "ipAddress");
constexpr size_t kComputerNameRow = rowIndex(kSystemRows, "computerName");

constexpr auto kBoxControlRows = rowTable<VXBOXCONTROL>(
    VX_ROW(VXBOXCONTROL, indicatorFlags, U16Short),
    VX_ROW(VXBOXCONTROL, switchFlags, U16Short),
    VX_ROW(VXBOXCONTROL, reserve, U32Long));

// The reserve word is passed on to Java like the others, unlike the skipped bytes of VXSYSTEM.
constexpr auto kBoxSecurityRows = rowTable<VXBOXSECURITY>(
    VX_ROW(VXBOXSECURITY, idOem, U32Long),
    VX_ROW(VXBOXSECURITY, fsbFirmCode, U32Long),
    VX_ROW(VXBOXSECURITY, ctsbFirmCode, U32Long),
    VX_ROW(VXBOXSECURITY, reserve, U32Long));

// The three flags are bits 0, 1 and 2 of the status word; older classes have no value field.
constexpr auto kBoxStatusRows = rowTable<VXBOXSTATUS>(
    VX_CUSTOM(VXBOXSTATUS, status, "Z").named("lowMemory"),
    VX_CUSTOM(VXBOXSTATUS, status, "Z").named("replug"),
    VX_CUSTOM(VXBOXSTATUS, status, "Z").named("hasFlash"),
    VX_ROW(VXBOXSTATUS, status, U32Long).named("value").optional());
// The lookup uses the name given by named(): all four rows share the member status, so the member
// name could not tell them apart.
constexpr size_t kLowMemoryRow = rowIndex(kBoxStatusRows, "lowMemory");
constexpr size_t kReplugRow = rowIndex(kBoxStatusRows, "replug");
constexpr size_t kHasFlashRow = rowIndex(kBoxStatusRows, "hasFlash");

// The two texts, in table order (both may be one StringBuffer): ipAddress, the four u16 in
// storage order as unsigned decimals ("%i.%i.%i.%i", 256.0.0.1 stays as it is), then
// computerName; each is appended to the StringBuffer in its field, a null field is skipped.
bool writeSystemTexts(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    // Used only for computerName, a char array; the numbers are loaded from the raw bytes instead.
    const auto* system = reinterpret_cast<const VXSYSTEM*>(rec);
    const uint8_t* ip = rec + offsetof(VXSYSTEM, ipAddress);
    // The longest address, 65535.65535.65535.65535, takes 23 characters and a terminating zero, so
    // 64 bytes cannot overflow.
    char text[64];
    std::snprintf(text, sizeof text, "%i.%i.%i.%i", static_cast<int>(loadU16(ip)), static_cast<int>(loadU16(ip + 2)),
                  static_cast<int>(loadU16(ip + 4)), static_cast<int>(loadU16(ip + 6)));
    LocalRef<jobject> address(env, env->GetObjectField(obj, fieldId(gVXSYSTEM, kIpAddressRow)));
    // Stops here on failure, since a Java error is then pending and GetObjectField must not be
    // called in that state.
    if (!appendToStringBuffer(env, text, sizeof text, address.get())) return false;
    // No separator is added: if both fields hold one StringBuffer, the name follows the last digit
    // of the address directly.
    LocalRef<jobject> name(env, env->GetObjectField(obj, fieldId(gVXSYSTEM, kComputerNameRow)));
    return appendToStringBuffer(env, system->computerName, sizeof system->computerName, name.get());
}

// Splits the status word into its three booleans; bits above bit 2 reach Java only through the
// value row. A status of 5 (binary 101) sets lowMemory and hasFlash to true and replug to false.
bool writeStatusFlags(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    // status is the only member, at offset 0, so the record's address is also the address of the
    // word.
    const uint32_t status = loadU32(rec);
    // The masked bit is turned into JNI_TRUE or JNI_FALSE because the mask alone can yield 2 or 4,
    // which are not the defined jboolean values.
    env->SetBooleanField(obj, fieldId(gVXBOXSTATUS, kLowMemoryRow), (status & 0x1u) ? JNI_TRUE : JNI_FALSE);
    env->SetBooleanField(obj, fieldId(gVXBOXSTATUS, kReplugRow), (status & 0x2u) ? JNI_TRUE : JNI_FALSE);
    env->SetBooleanField(obj, fieldId(gVXBOXSTATUS, kHasFlashRow), (status & 0x4u) ? JNI_TRUE : JNI_FALSE);
    return true;
}

}  // namespace

// These definitions stand after the tables and writers they name, though the writers already use
// gVXSYSTEM and gVXBOXSTATUS for their field ids.
RecordType gVXCHIPINFO = recordType<VXCHIPINFO, kChipInfoRows>();
RecordType gVXUSBCHIPINFO = recordType<VXUSBCHIPINFO, kUsbChipInfoRows>();
RecordType gVXMEMINFO = recordType<VXMEMINFO, kMemInfoRows>();
// The first argument is the place of a read function, as the crypt records use it; it is null
// because this record is only written.
RecordType gVXSYSTEM = recordType<VXSYSTEM, kSystemRows>(nullptr, writeSystemTexts);
RecordType gVXBOXCONTROL = recordType<VXBOXCONTROL, kBoxControlRows>();
RecordType gVXBOXSECURITY = recordType<VXBOXSECURITY, kBoxSecurityRows>();
RecordType gVXBOXSTATUS = recordType<VXBOXSTATUS, kBoxStatusRows>(nullptr, writeStatusFlags);

}  // namespace vx
