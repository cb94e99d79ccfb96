// Table and writer of the licence description record: name, JNI signature, native offset,
// width, rule. Bytes 20 to 23 are not transferred.
#include "records/licence.h"

#include <iterator>

#include "frame/bytes.h"

namespace vx {

namespace {


constexpr FieldRow kLicenseInfoRows[] = {
    {"ctrl", "J", 0, 4, Rule::U32Long},
    {"firmCode", "J", 4, 4, Rule::U32Long},
    {"idOem", "J", 8, 4, Rule::U32Long},
    {"fsbFirmCode", "J", 12, 4, Rule::U32Long},
    {"fsbProductCode", "J", 16, 4, Rule::U32Long},
    {"description", kStringBufferSig, 24, 256, Rule::Text8Buffer},
    {"firmItemText", kStringBufferSig, 280, 256, Rule::Text8Buffer},
};

static_assert(rowsFit(kLicenseInfoRows, std::size(kLicenseInfoRows), sizeof(VXLICENSEINFO)), "VXLICENSEINFO rows");

}  // namespace

RecordType gVXLICENSEINFO{ClassCache{"com/tesk/vx/Varnix$VXLICENSEINFO"}, kLicenseInfoRows,
                          std::size(kLicenseInfoRows), sizeof(VXLICENSEINFO)};

bool cacheIds_VXLICENSEINFO(JNIEnv* env) { return cacheIds(env, gVXLICENSEINFO); }
bool toJava_VXLICENSEINFO(JNIEnv* env, const VXLICENSEINFO* rec, jobject obj)
{
    return writeRecord(env, gVXLICENSEINFO, bytesOf(rec), obj);
}

}  // namespace vx
