// Tables and writers of the box information records. Each table lists the Java fields in their
// documented order: name, JNI signature, native offset, width, rule.
#include "records/boxinfo.h"

#include <cstdio>
#include <iterator>

#include "frame/bytes.h"
#include "frame/scoped.h"
#include "frame/text.h"

namespace vx {

namespace {


constexpr FieldRow kChipInfoRows[] = {
    {"firmwareBuild", "J", 0, 4, Rule::U32Long},
    {"firmwareBuildTop", "J", 4, 4, Rule::U32Long},
    {"mdfaLba", "J", 8, 4, Rule::U32Long},
    {"reserved", "J", 12, 4, Rule::U32Long},
    {"chipType", "S", 16, 2, Rule::U16Short},
    {"siliconRevision", "S", 18, 2, Rule::U16Short},
    {"idFactory", "S", 20, 2, Rule::U16Short},
    {"productYear", "S", 22, 2, Rule::U16Short},
    {"lotNumber", "S", 24, 2, Rule::U16Short},
    {"idWafer", "S", 26, 2, Rule::U16Short},
    {"idChipOnWafer", "S", 28, 2, Rule::U16Short},
    {"downgradeCount", "S", 30, 2, Rule::U16Short},
};

// Older classes call the text at offset 264 "reserved".
constexpr FieldRow kUsbChipInfoRows[] = {
    {"firmwareMajor", "J", 0, 2, Rule::U16Long},
    {"firmwareMinor", "J", 2, 2, Rule::U16Long},
    {"flashSize", "J", 4, 4, Rule::U32Long},
    {"nodeDescription", kStringBufferSig, 8, 256, Rule::Text8Buffer},
    {"nodes", kStringBufferSig, 264, 256, Rule::Text8Buffer, Presence::Fallback, "reserved"},
};

constexpr FieldRow kMemInfoRows[] = {
    {"free4ByteBlock", "S", 0, 2, Rule::U16Short},
    {"free8ByteBlock", "S", 2, 2, Rule::U16Short},
    {"free16ByteBlock", "S", 4, 2, Rule::U16Short},
    {"free32ByteBlock", "S", 6, 2, Rule::U16Short},
    {"free64ByteBlock", "S", 8, 2, Rule::U16Short},
    {"free128ByteBlock", "S", 10, 2, Rule::U16Short},
    {"free256ByteBlock", "S", 12, 2, Rule::U16Short},
    {"free512ByteBlock", "S", 14, 2, Rule::U16Short},
};

// Bytes 16 to 23 are not transferred.
constexpr size_t kIpAddressRow = 2;
constexpr FieldRow kSystemRows[] = {
    {"idPlatform", "J", 0, 4, Rule::U32Long},
    {"systemKernelVersion", "J", 4, 4, Rule::U32Long},
    {"ipAddress", kStringBufferSig, 8, 8, Rule::Custom},  // four u16, appended as dotted text
    {"computerName", kStringBufferSig, 24, 256, Rule::Text8Buffer},
};

constexpr FieldRow kBoxControlRows[] = {
    {"indicatorFlags", "S", 0, 2, Rule::U16Short},
    {"switchFlags", "S", 2, 2, Rule::U16Short},
    {"reserve", "J", 4, 4, Rule::U32Long},
};

constexpr FieldRow kBoxSecurityRows[] = {
    {"idOem", "J", 0, 4, Rule::U32Long},
    {"fsbFirmCode", "J", 4, 4, Rule::U32Long},
    {"ctsbFirmCode", "J", 8, 4, Rule::U32Long},
    {"reserve", "J", 12, 4, Rule::U32Long},
};

// The three flags are bits 0, 1 and 2 of the status word; older classes have no value field.
constexpr size_t kLowMemoryRow = 0;
constexpr size_t kReplugRow = 1;
constexpr size_t kHasFlashRow = 2;
constexpr FieldRow kBoxStatusRows[] = {
    {"lowMemory", "Z", 0, 4, Rule::Custom},
    {"replug", "Z", 0, 4, Rule::Custom},
    {"hasFlash", "Z", 0, 4, Rule::Custom},
    {"value", "J", 0, 4, Rule::U32Long, Presence::Optional},
};

static_assert(rowsFit(kChipInfoRows, std::size(kChipInfoRows), sizeof(VXCHIPINFO)), "VXCHIPINFO rows");
static_assert(rowsFit(kUsbChipInfoRows, std::size(kUsbChipInfoRows), sizeof(VXUSBCHIPINFO)), "VXUSBCHIPINFO rows");
static_assert(rowsFit(kMemInfoRows, std::size(kMemInfoRows), sizeof(VXMEMINFO)), "VXMEMINFO rows");
static_assert(rowsFit(kSystemRows, std::size(kSystemRows), sizeof(VXSYSTEM)), "VXSYSTEM rows");
static_assert(rowsFit(kBoxControlRows, std::size(kBoxControlRows), sizeof(VXBOXCONTROL)), "VXBOXCONTROL rows");
static_assert(rowsFit(kBoxSecurityRows, std::size(kBoxSecurityRows), sizeof(VXBOXSECURITY)), "VXBOXSECURITY rows");
static_assert(rowsFit(kBoxStatusRows, std::size(kBoxStatusRows), sizeof(VXBOXSTATUS)), "VXBOXSTATUS rows");
static_assert(kSystemRows[kIpAddressRow].offset == offsetof(VXSYSTEM, ipAddress), "row");

// ipAddress: the four u16 in storage order as unsigned decimals ("%i.%i.%i.%i", 256.0.0.1 stays
// as it is), appended to the StringBuffer in the field; a null field is skipped.
bool writeIpAddress(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    const uint8_t* ip = rec + offsetof(VXSYSTEM, ipAddress);
    char text[64];
    std::snprintf(text, sizeof text, "%i.%i.%i.%i", static_cast<int>(loadU16(ip)), static_cast<int>(loadU16(ip + 2)),
                  static_cast<int>(loadU16(ip + 4)), static_cast<int>(loadU16(ip + 6)));
    LocalRef<jobject> buffer(env, env->GetObjectField(obj, fieldId(gVXSYSTEM, kIpAddressRow)));
    return appendToStringBuffer(env, text, sizeof text, buffer.get());
}

bool writeStatusFlags(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    const uint32_t status = loadU32(rec);
    env->SetBooleanField(obj, fieldId(gVXBOXSTATUS, kLowMemoryRow), (status & 0x1u) ? JNI_TRUE : JNI_FALSE);
    env->SetBooleanField(obj, fieldId(gVXBOXSTATUS, kReplugRow), (status & 0x2u) ? JNI_TRUE : JNI_FALSE);
    env->SetBooleanField(obj, fieldId(gVXBOXSTATUS, kHasFlashRow), (status & 0x4u) ? JNI_TRUE : JNI_FALSE);
    return true;
}

}  // namespace

RecordType gVXCHIPINFO{ClassCache{"com/tesk/vx/Varnix$VXCHIPINFO"}, kChipInfoRows, std::size(kChipInfoRows),
                       sizeof(VXCHIPINFO)};
RecordType gVXUSBCHIPINFO{ClassCache{"com/tesk/vx/Varnix$VXUSBCHIPINFO"}, kUsbChipInfoRows,
                          std::size(kUsbChipInfoRows), sizeof(VXUSBCHIPINFO)};
RecordType gVXMEMINFO{ClassCache{"com/tesk/vx/Varnix$VXMEMINFO"}, kMemInfoRows, std::size(kMemInfoRows),
                      sizeof(VXMEMINFO)};
RecordType gVXSYSTEM{ClassCache{"com/tesk/vx/Varnix$VXSYSTEM"}, kSystemRows, std::size(kSystemRows),
                     sizeof(VXSYSTEM), nullptr, writeIpAddress};
RecordType gVXBOXCONTROL{ClassCache{"com/tesk/vx/Varnix$VXBOXCONTROL"}, kBoxControlRows,
                         std::size(kBoxControlRows), sizeof(VXBOXCONTROL)};
RecordType gVXBOXSECURITY{ClassCache{"com/tesk/vx/Varnix$VXBOXSECURITY"}, kBoxSecurityRows,
                          std::size(kBoxSecurityRows), sizeof(VXBOXSECURITY)};
RecordType gVXBOXSTATUS{ClassCache{"com/tesk/vx/Varnix$VXBOXSTATUS"}, kBoxStatusRows, std::size(kBoxStatusRows),
                        sizeof(VXBOXSTATUS), nullptr, writeStatusFlags};

bool toJava_VXCHIPINFO(JNIEnv* env, const VXCHIPINFO* rec, jobject obj) { return writeRecord(env, gVXCHIPINFO, bytesOf(rec), obj); }
bool toJava_VXUSBCHIPINFO(JNIEnv* env, const VXUSBCHIPINFO* rec, jobject obj) { return writeRecord(env, gVXUSBCHIPINFO, bytesOf(rec), obj); }
bool toJava_VXMEMINFO(JNIEnv* env, const VXMEMINFO* rec, jobject obj) { return writeRecord(env, gVXMEMINFO, bytesOf(rec), obj); }
bool toJava_VXSYSTEM(JNIEnv* env, const VXSYSTEM* rec, jobject obj) { return writeRecord(env, gVXSYSTEM, bytesOf(rec), obj); }
bool toJava_VXBOXCONTROL(JNIEnv* env, const VXBOXCONTROL* rec, jobject obj) { return writeRecord(env, gVXBOXCONTROL, bytesOf(rec), obj); }
bool toJava_VXBOXSECURITY(JNIEnv* env, const VXBOXSECURITY* rec, jobject obj) { return writeRecord(env, gVXBOXSECURITY, bytesOf(rec), obj); }
bool toJava_VXBOXSTATUS(JNIEnv* env, const VXBOXSTATUS* rec, jobject obj) { return writeRecord(env, gVXBOXSTATUS, bytesOf(rec), obj); }

}  // namespace vx
