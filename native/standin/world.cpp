// The simulated box world's rules, answering from the description in world_data.cpp: accesses
// that count licences, box and entry lists, information queries and a reversible keyed crypt.
// The double calls in under its lock, so the world's state needs no lock of its own.
#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

#include "double.h"
#include "world.h"

namespace standin {

using namespace world;

namespace {

// The stand-in runtime's version value: major version in bits 31-24, minor in 23-16, build in 15-0.
constexpr uint32_t kWorldVersion = 0x0102002Au;  // 1.2.42

// Records as the runtime lays them out in the caller's buffers. These restate the bridge's
// record structs on purpose, written apart from them and checked by their own static_asserts:
// the world reads and writes what the bridge hands over as an independent check of its layouts,
// so a wrong offset in the bridge cannot be matched by the same mistake here.
#pragma pack(push, 1)
struct WireTime {
    uint16_t year, month, day, hours, minutes, seconds;
    uint32_t secondsSince2000;
};
struct WireBoxInfo {
    uint8_t majorVersion, minorVersion;
    uint16_t mask;
    uint32_t serial;
    uint16_t boxKeyId, userKeyId;
    uint8_t boxPublicKey[64];
    uint8_t serialPublicKey[64];
    uint32_t extendedSerial;
};
struct WireBoxTime {
    WireTime certified, box, system;
};
struct WireMemInfo {
    uint16_t freeBlocks[8];  // free blocks of 4, 8, 16, ... 512 bytes
};
struct WireLicenseInfo {
    uint32_t ctrl, firmCode, idOem, fsbFirmCode, fsbProductCode;
    uint8_t reserved[4];
    char description[256];
    char firmItemText[256];
};
struct WireBoxEntry {
    uint32_t fiCtrl, firmCode;
    uint16_t firmAccessCounter, reserve1;
    uint32_t firmUpdateCounter, firmPreciseTime;
    uint16_t firmItemText[256];
    uint32_t setPios, productCode, featureMap, unitCounter;
    WireTime expiration, activation;
    uint8_t dependencies[5];
    uint8_t reserved;
    uint16_t productItemRef;
};
struct WireBoxEntry2 {
    uint32_t fiCtrl, firmCode;
    uint16_t firmAccessCounter;
    uint8_t reserved1[2];
    uint32_t firmUpdateCounter, firmPreciseTime;
    uint16_t firmItemText[256];
    uint8_t reserved2[100];
    uint32_t setNativePios, setEffectivePios, setPios, productCode, featureMap;
    WireTime maintenanceStart, maintenanceEnd;
    uint32_t unitCounter;
    WireTime expiration, activation;
    uint32_t usagePeriodLifeTime;
    WireTime usagePeriodStart;
    uint32_t licenseQuantity;
    uint8_t reserved3[52];
    uint8_t dependencies[6];
    uint8_t reserved4[18];
    uint16_t productItemRef;
    uint8_t reserved5[202];
};
struct WireAccess {
    uint32_t ctrl, firmCode, productCode, featureCode, usedRuntimeVersion, idProcess;
    uint16_t productItemReference;
    uint8_t reserved[2];
    uint8_t ipv4address[4];
    WireBoxInfo box;
};
struct WireBaseCrypt {
    uint32_t ctrl, keyExtType, encryptionCode, encryptionCodeOptions, featureCode, crc;
};
struct WireCrypt {
    WireBaseCrypt base;
    uint8_t initKey[16];
};
struct WireBaseCrypt2 {
    uint32_t ctrl, keyExtType, encryptionCode, encryptionCodeOptions, featureCode;
    WireTime releaseDate;
    uint32_t crc;
};
struct WireCrypt2 {
    WireBaseCrypt2 base;
    uint8_t reserved1[40];
    uint8_t directAesKey[16];
    uint8_t initKey[16];
    uint8_t reserved2[32];
};
#pragma pack(pop)

static_assert(sizeof(WireTime) == 16 && sizeof(WireBoxInfo) == 144 && sizeof(WireBoxTime) == 48);
static_assert(sizeof(WireMemInfo) == 16 && sizeof(WireLicenseInfo) == 536);
static_assert(offsetof(WireLicenseInfo, description) == 24 && offsetof(WireLicenseInfo, firmItemText) == 280);
static_assert(sizeof(WireBoxEntry) == 588 && offsetof(WireBoxEntry, setPios) == 532);
static_assert(offsetof(WireBoxEntry, expiration) == 548 && offsetof(WireBoxEntry, productItemRef) == 586);
static_assert(sizeof(WireBoxEntry2) == 1024 && offsetof(WireBoxEntry2, setNativePios) == 632);
static_assert(offsetof(WireBoxEntry2, unitCounter) == 684 && offsetof(WireBoxEntry2, expiration) == 688);
static_assert(offsetof(WireBoxEntry2, licenseQuantity) == 740 && offsetof(WireBoxEntry2, productItemRef) == 820);
static_assert(sizeof(WireAccess) == 176 && offsetof(WireAccess, box) == 32);
static_assert(sizeof(WireCrypt) == 40 && sizeof(WireBaseCrypt2) == 40 && sizeof(WireCrypt2) == 144);
static_assert(offsetof(WireCrypt2, directAesKey) == 80 && offsetof(WireCrypt2, initKey) == 96);

// Calendar days since 1970-01-01 (proleptic Gregorian), and back.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

constexpr int64_t kDaysTo2000 = 10957;  // 1970-01-01 to 2000-01-01

uint16_t u16(int64_t v) { return static_cast<uint16_t>(v); }
uint32_t u32(uint64_t v) { return static_cast<uint32_t>(v); }

WireTime wireTime(uint32_t seconds)
{
    int64_t y = 0, m = 0, d = 0;
    civilFromDays(seconds / 86400 + kDaysTo2000, y, m, d);
    const uint32_t s = seconds % 86400;
    return {u16(y), u16(m), u16(d), u16(s / 3600), u16(s / 60 % 60), u16(s % 60), seconds};
}

template <class T>
T* pointer(uint64_t arg) { return reinterpret_cast<T*>(static_cast<uintptr_t>(arg)); }

// Element i of a caller's array of records.
template <class T>
void store(void* buffer, size_t i, const T& rec)
{
    std::memcpy(static_cast<uint8_t*>(buffer) + i * sizeof(T), &rec, sizeof rec);
}

uint32_t fail(Code code)
{
    setLastError(code);
    return 0;
}

struct OpenAccess {
    uint32_t handle;
    size_t box, firm;
    const ProductItem* product;  // null: an access to the firm item alone
    bool exclusive;
};

struct State {
    std::vector<OpenAccess> accesses;
    uint32_t nextHandle = 1;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

State& state()
{
    static State s;
    return s;
}

// The certified clock: the description's start plus the real time since the world started.
uint32_t certifiedNow()
{
    const auto elapsed = std::chrono::steady_clock::now() - state().started;
    return secondsSince2000(description().start) +
           static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

uint32_t boxNow(const Box& box) { return static_cast<uint32_t>(static_cast<int64_t>(certifiedNow()) + box.clockDrift); }

const OpenAccess* findAccess(uint64_t handle)
{
    for (const OpenAccess& a : state().accesses)
        if (handle && a.handle == handle) return &a;
    return nullptr;
}

uint32_t optionsOf(const ProductItem& p)
{
    return (p.featureMap ? kOptionFeatureMap : 0) | (p.licenseQuantity ? kOptionLicenseQuantity : 0) |
           (p.expiration.year ? kOptionExpirationTime : 0) | (p.hasUnitCounter ? kOptionUnitCounter : 0);
}

bool expired(const ProductItem& p) { return p.expiration.year && certifiedNow() > secondsSince2000(p.expiration); }

// Why a product item cannot be opened now as asked, or 0.
uint32_t refusal(const ProductItem& p, uint32_t featureCode, bool exclusive)
{
    if (expired(p)) return kEntryExpired;
    if (featureCode & ~p.featureMap) return kFeatureNotLicensed;
    uint32_t users = 0;
    bool locked = false;
    for (const OpenAccess& a : state().accesses) {
        if (a.product != &p) continue;
        ++users;
        locked = locked || a.exclusive;
    }
    if (locked || (exclusive && users)) return kEntryLocked;
    if (p.licenseQuantity && users >= p.licenseQuantity) return kNoMoreLicenses;
    return 0;
}

uint32_t grant(size_t box, size_t firm, const ProductItem* product, bool exclusive)
{
    State& s = state();
    const uint32_t handle = s.nextHandle;
    s.nextHandle = s.nextHandle == UINT32_MAX ? 1 : s.nextHandle + 1;
    s.accesses.push_back({handle, box, firm, product, exclusive});
    return handle;
}

// Opens the first matching entry that grants the access, box by box in the description's order;
// a serial (and a mask) in the record's box identity limits the search to that box. When none
// grants it, the first refusal met is the answer. Firm item accesses are neither counted nor
// locked.
uint32_t access(uint32_t ctrl, const void* record)
{
    if (!record) return fail(kInvalidParameter);
    if (ctrl & ~kAccessExclusive) return fail(kInvalidControl);
    WireAccess rec;
    std::memcpy(&rec, record, sizeof rec);
    const bool exclusive = ctrl & kAccessExclusive;
    const std::vector<Box>& boxes = description().boxes;
    bool anyBox = false;
    uint32_t firstRefusal = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
        if ((rec.box.serial && rec.box.serial != boxes[b].serial) || (rec.box.mask && rec.box.mask != boxes[b].mask))
            continue;
        anyBox = true;
        const std::vector<FirmItem>& firms = boxes[b].firmItems;
        for (size_t f = 0; f < firms.size(); ++f) {
            if (firms[f].firmCode != rec.firmCode) continue;
            if (!rec.productCode) return grant(b, f, nullptr, false);
            for (const ProductItem& p : firms[f].products) {
                if (p.productCode != rec.productCode) continue;
                const uint32_t why = refusal(p, rec.featureCode, exclusive);
                if (!why) return grant(b, f, &p, exclusive);
                if (!firstRefusal) firstRefusal = why;
            }
        }
    }
    if (firstRefusal) return fail(static_cast<Code>(firstRefusal));
    return fail(anyBox ? kEntryNotFound : kBoxNotFound);
}

uint32_t release(uint64_t handle)
{
    std::vector<OpenAccess>& all = state().accesses;
    for (size_t i = 0; i < all.size(); ++i) {
        if (handle && all[i].handle == handle) {
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
            return 1;
        }
    }
    return fail(kInvalidHandle);
}

// Revalidation checks again that the entry has not expired; the access stays open either way.
uint32_t check(uint64_t handle, bool revalidate)
{
    const OpenAccess* a = findAccess(handle);
    if (!a) return fail(kInvalidHandle);
    if (revalidate && a->product && expired(*a->product)) return fail(kEntryExpired);
    return 1;
}

WireBoxInfo boxInfo(const Box& box)
{
    WireBoxInfo rec{};
    rec.majorVersion = box.majorVersion;
    rec.minorVersion = box.minorVersion;
    rec.mask = box.mask;
    rec.serial = box.serial;
    return rec;
}

// The box lists answer for the local host (handle 0) or an open access.
bool knownHandle(uint64_t handle) { return !handle || findAccess(handle); }

uint32_t boxes(uint64_t handle, uint32_t ctrl, void* buffer, uint32_t capacity)
{
    if (!knownHandle(handle)) return fail(kInvalidHandle);
    if (ctrl) return fail(kInvalidControl);
    const std::vector<Box>& all = description().boxes;
    for (size_t i = 0; buffer && i < all.size() && i < capacity; ++i) store(buffer, i, boxInfo(all[i]));
    return u32(all.size());
}

template <size_t N>
void putText16(uint16_t (&field)[N], const std::string& text)
{
    for (size_t i = 0; i < N - 1 && i < text.size(); ++i) field[i] = static_cast<uint8_t>(text[i]);
}

template <size_t N>
void putText8(char (&field)[N], const std::string& text)
{
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N - 1);
}

// One entry of a box list: a firm item alone, or one of its product items.
template <class Rec>
Rec entryRecord(const FirmItem& f, const ProductItem* p)
{
    Rec rec{};
    rec.firmCode = f.firmCode;
    rec.firmAccessCounter = f.accessCounter;
    rec.firmUpdateCounter = f.updateCounter;
    putText16(rec.firmItemText, f.text);
    if (!p) return rec;
    rec.setPios = optionsOf(*p);
    rec.productCode = p->productCode;
    rec.featureMap = p->featureMap;
    rec.unitCounter = p->unitCounter;
    if (p->expiration.year) rec.expiration = wireTime(secondsSince2000(p->expiration));
    return rec;
}

WireBoxEntry2 entryRecord2(const FirmItem& f, const ProductItem* p)
{
    WireBoxEntry2 rec = entryRecord<WireBoxEntry2>(f, p);
    rec.setNativePios = rec.setEffectivePios = rec.setPios;
    if (p) rec.licenseQuantity = p->licenseQuantity;
    return rec;
}

// The entries of the box the record names, firm item by firm item, each followed by its
// product items; a non-zero code keeps only that firm item's entries.
template <class Rec, Rec (*make)(const FirmItem&, const ProductItem*)>
uint32_t contents(uint64_t handle, uint32_t ctrl, uint32_t code, const void* box, void* buffer, uint32_t capacity)
{
    if (!knownHandle(handle)) return fail(kInvalidHandle);
    if (ctrl) return fail(kInvalidControl);
    if (!box) return fail(kInvalidParameter);
    WireBoxInfo named;
    std::memcpy(&named, box, sizeof named);
    for (const Box& b : description().boxes) {
        if (b.serial != named.serial || (named.mask && b.mask != named.mask)) continue;
        uint32_t n = 0;
        for (const FirmItem& f : b.firmItems) {
            if (code && f.firmCode != code) continue;
            if (buffer && n < capacity) store(buffer, n, make(f, nullptr));
            ++n;
            for (const ProductItem& p : f.products) {
                if (buffer && n < capacity) store(buffer, n, make(f, &p));
                ++n;
            }
        }
        return n;
    }
    return fail(kBoxNotFound);
}

WireMemInfo memInfo(const Box& box)
{
    uint32_t used = 0;
    for (const FirmItem& f : box.firmItems) used += 64 + 32 * u32(f.products.size());
    uint32_t free = box.memorySize > used ? box.memorySize - used : 0;
    WireMemInfo rec{};
    for (int i = 7; i >= 0; --i) {
        const uint32_t blockSize = 4u << i;
        const uint32_t count = free / blockSize;
        rec.freeBlocks[i] = static_cast<uint16_t>(count > 0xFFFF ? 0xFFFF : count);
        free -= rec.freeBlocks[i] * blockSize;
    }
    return rec;
}

template <class Rec>
uint32_t answer(void* buffer, uint32_t size, const Rec& rec)
{
    if (!buffer || size != sizeof rec) return fail(kInvalidParameter);
    std::memcpy(buffer, &rec, sizeof rec);
    return size;
}

uint32_t info(uint64_t handle, uint32_t ctrl, void* buffer, uint32_t size)
{
    const OpenAccess* a = findAccess(handle);
    if (!a) return fail(kInvalidHandle);
    const Box& box = description().boxes[a->box];
    switch (ctrl) {
    case kInfoBox: return answer(buffer, size, boxInfo(box));
    case kInfoBoxTime: {
        const WireBoxTime rec{wireTime(certifiedNow()), wireTime(boxNow(box)), wireTime(certifiedNow())};
        return answer(buffer, size, rec);
    }
    case kInfoMemory: return answer(buffer, size, memInfo(box));
    default: return fail(kInvalidControl);
    }
}

// The licences of the firm items of every box (handle 0) or of the access's box.
uint32_t licenses(uint64_t handle, void* buffer, uint32_t capacity)
{
    const OpenAccess* a = findAccess(handle);
    if (handle && !a) return fail(kInvalidHandle);
    const std::vector<Box>& all = description().boxes;
    uint32_t n = 0;
    for (size_t b = 0; b < all.size(); ++b) {
        if (a && a->box != b) continue;
        for (const FirmItem& f : all[b].firmItems) {
            if (buffer && n < capacity) {
                WireLicenseInfo rec{};
                rec.firmCode = f.firmCode;
                rec.idOem = f.idOem;
                putText8(rec.description, f.description);
                putText8(rec.firmItemText, f.text);
                store(buffer, n, rec);
            }
            ++n;
        }
    }
    return n;
}

// FNV-1a over the key material.
uint64_t mix(uint64_t hash, const void* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        hash ^= static_cast<const uint8_t*>(bytes)[i];
        hash *= 0x100000001B3ull;
    }
    return hash;
}

uint64_t nextKey(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A reversible keyed scramble, not cryptography: each byte is shifted by a key stream and by
// the byte encrypted before it, so that encrypting and decrypting differ and a change spreads
// forward.
void scramble(uint64_t seed, uint32_t direction, uint8_t* data, uint32_t length)
{
    uint64_t stream = seed;
    uint8_t previous = static_cast<uint8_t>(seed);
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t key = static_cast<uint8_t>(nextKey(stream));
        const uint8_t in = data[i];
        if (direction == kEncrypt) {
            data[i] = static_cast<uint8_t>(in + key + previous);
            previous = data[i];
        } else {
            data[i] = static_cast<uint8_t>(in - key - previous);
            previous = in;
        }
    }
}

// Both crypt forms: the key comes from the access's entry (the firm item's secret and the
// product code), the crypt description and the init key, so another entry or another
// description gives another result. The record itself is left as it came.
template <class Rec>
uint32_t crypt(uint64_t handle, uint32_t ctrl, const void* record, uint8_t* data, uint32_t length)
{
    const OpenAccess* a = findAccess(handle);
    if (!a) return fail(kInvalidHandle);
    if (!record || (length && !data)) return fail(kInvalidParameter);
    if (ctrl != kEncrypt && ctrl != kDecrypt) return fail(kInvalidControl);
    Rec rec;
    std::memcpy(&rec, record, sizeof rec);
    const FirmItem& firm = description().boxes[a->box].firmItems[a->firm];
    const bool licensed = !a->product || !(rec.base.featureCode & ~a->product->featureMap);
    if (licensed) {
        const uint32_t entry[2] = {firm.firmCode, a->product ? a->product->productCode : 0};
        const uint32_t base[5] = {rec.base.ctrl, rec.base.keyExtType, rec.base.encryptionCode,
                                  rec.base.encryptionCodeOptions, rec.base.featureCode};
        uint64_t seed = mix(0xCBF29CE484222325ull, &firm.secret, sizeof firm.secret);
        seed = mix(seed, entry, sizeof entry);
        seed = mix(seed, base, sizeof base);
        seed = mix(seed, rec.initKey, sizeof rec.initKey);
        scramble(seed, ctrl, data, length);
    }
    std::memset(&rec, 0, sizeof rec);  // the copy of the init key lasts no longer than the call
    return licensed ? 1 : fail(kFeatureNotLicensed);
}

}  // namespace

uint32_t world::secondsSince2000(const Date& date)
{
    const int64_t days = daysFromCivil(date.year, date.month, date.day) - kDaysTo2000;
    const int64_t seconds = days * 86400 + date.hours * 3600 + date.minutes * 60 + date.seconds;
    return seconds < 0 ? 0 : static_cast<uint32_t>(seconds);
}

void resetWorld()
{
    state() = State{};
}

uint32_t worldAnswer(Op op, const uint64_t* args)
{
    switch (op) {
    case kVxGetVersion: return kWorldVersion;
    case kVxAccess: return access(u32(args[0]), pointer<const void>(args[1]));
    case kVxRelease: return release(args[0]);
    case kVxCheckBox: return check(args[0], false);
    case kVxRevalidateBox: return check(args[0], true);
    case kVxGetBoxes: return boxes(args[0], u32(args[1]), pointer<void>(args[2]), u32(args[3]));
    case kVxGetBoxContents:
        return contents<WireBoxEntry, entryRecord<WireBoxEntry>>(args[0], u32(args[1]), u32(args[2]),
                                                                 pointer<const void>(args[3]), pointer<void>(args[4]),
                                                                 u32(args[5]));
    case kVxGetBoxContents2:
        return contents<WireBoxEntry2, entryRecord2>(args[0], u32(args[1]), u32(args[2]), pointer<const void>(args[3]),
                                                     pointer<void>(args[4]), u32(args[5]));
    case kVxGetInfo: return info(args[0], u32(args[1]), pointer<void>(args[2]), u32(args[3]));
    case kVxGetLicenseInfo: return licenses(args[0], pointer<void>(args[1]), u32(args[2]));
    case kVxCrypt:
        return crypt<WireCrypt>(args[0], u32(args[1]), pointer<const void>(args[2]), pointer<uint8_t>(args[3]),
                                u32(args[4]));
    case kVxCrypt2:
        return crypt<WireCrypt2>(args[0], u32(args[1]), pointer<const void>(args[2]), pointer<uint8_t>(args[3]),
                                 u32(args[4]));
    default: return fail(kNotAvailable);
    }
}

}  // namespace standin
