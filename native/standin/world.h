// The simulated box world: the shape of its description (world_data.cpp), and the numbers it
// shares with callers: its last-error codes, control values and product item option bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {
namespace world {

// Last-error codes the world sets when it refuses a call (the test kit's SimulatedWorld names them).
enum Code : uint32_t {
    kInvalidHandle = 20,       // the handle names no open access
    kInvalidControl = 21,      // the control value is not one the operation knows
    kInvalidParameter = 22,    // a record or buffer is missing or has the wrong size
    kNotAvailable = 23,        // the world does not simulate this operation
    kBoxNotFound = 40,         // no box has the serial (and mask) asked for
    kEntryNotFound = 41,       // no box holds the firm item or product item asked for
    kNoMoreLicenses = 42,      // every licence of the product item is in use
    kEntryLocked = 43,         // an exclusive access holds the item, or one found it in use
    kFeatureNotLicensed = 44,  // the item's feature map lacks a requested feature
    kEntryExpired = 45,        // the item's expiration time has passed on the certified clock
};

// VxAccess control bits; any other bit is refused with kInvalidControl.
constexpr uint32_t kAccessExclusive = 0x1;

// VxGetInfo control values, each with the one record size it fills.
enum InfoQuery : uint32_t {
    kInfoBox = 1,      // VXBOXINFO of the access's box, 144 bytes
    kInfoBoxTime = 2,  // VXBOXTIME of the access's box, 48 bytes
    kInfoMemory = 3,   // VXMEMINFO of the access's box, 16 bytes
};

// VxCrypt and VxCrypt2 control values.
enum CryptDirection : uint32_t {
    kEncrypt = 1,
    kDecrypt = 2,
};

// Bits of a box entry's option set (setPios): which options a product item carries.
constexpr uint32_t kOptionFeatureMap = 0x1;
constexpr uint32_t kOptionLicenseQuantity = 0x2;
constexpr uint32_t kOptionExpirationTime = 0x4;
constexpr uint32_t kOptionUnitCounter = 0x8;

// A calendar time in UTC; year 0 stands for none.
struct Date {
    uint16_t year, month, day;
    uint16_t hours = 0, minutes = 0, seconds = 0;
};

// Fields left at their defaults are options the product item does not carry.
struct ProductItem {
    uint32_t productCode;
    uint32_t licenseQuantity = 0;  // 0: not counted
    uint32_t featureMap = 0;       // 0: no feature map, so no feature is licensed
    Date expiration = {};
    bool hasUnitCounter = false;
    uint32_t unitCounter = 0;
};

struct FirmItem {
    uint32_t firmCode;
    std::string text;         // the firm item's text (ASCII), in every entry of the item
    std::string description;  // the licence description (ASCII)
    uint32_t idOem;
    uint16_t accessCounter;
    uint32_t updateCounter;
    uint64_t secret;  // the key material of the item's crypt operations, never reported
    std::vector<ProductItem> products;
};

struct Box {
    uint16_t mask;
    uint32_t serial;
    uint8_t majorVersion, minorVersion;
    uint32_t memorySize;     // bytes; each firm item uses 64 of them, each product item 32
    int32_t clockDrift;      // seconds between the box clock and the certified clock
    std::vector<FirmItem> firmItems;
};

struct Description {
    Date start;  // the certified clock when the world starts; it then runs in real time
    std::vector<Box> boxes;
};

// The world as world_data.cpp describes it.
const Description& description();

// The description's clock start and expiration times as seconds since 2000-01-01 00:00 UTC.
uint32_t secondsSince2000(const Date& date);

}  // namespace world
}  // namespace standin
