// Records of the box information queries: chip, USB chip, memory, system, box control, box
// security and box status, with their writers. None of them is ever read from Java.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "frame/record.h"

#pragma pack(push, 1)

// Fixes the byte layout of seven native records and declares for each its Java class and a writer.
// Packing to one byte rules out padding, and the static_asserts stop the build when a size or a
// checked offset changes. Data flows one way: a filled struct is passed to its toJava_ function,
// which copies it into a Java object supplied by the caller.
struct VXCHIPINFO {
    uint32_t firmwareBuild;
    uint32_t firmwareBuildTop;
    uint32_t mdfaLba;
    uint32_t reserved;
    uint16_t chipType;
    uint16_t siliconRevision;
    uint16_t idFactory;
    uint16_t productYear;
    uint16_t lotNumber;
    uint16_t idWafer;
    uint16_t idChipOnWafer;
    uint16_t downgradeCount;
};

// 2 + 2 + 4 bytes of numbers and two texts of 256 bytes make 520.
struct VXUSBCHIPINFO {
    uint16_t firmwareMajor;
    uint16_t firmwareMinor;
    uint32_t flashSize;
    char nodeDescription[256];
    char nodes[256];
};

struct VXMEMINFO {
    uint16_t free4ByteBlock;
    uint16_t free8ByteBlock;
    uint16_t free16ByteBlock;
    uint16_t free32ByteBlock;
    uint16_t free64ByteBlock;
    uint16_t free128ByteBlock;
    uint16_t free256ByteBlock;
    uint16_t free512ByteBlock;
};

struct VXSYSTEM {
    uint32_t idPlatform;
    uint32_t systemKernelVersion;
    // Each part is 16 bits wide, not 8, so a value above 255 is possible and is printed unchanged.
    uint16_t ipAddress[4];
    // Has no row in the table but must stay: without it computerName would move from offset 24 to
    // 16.
    uint8_t notTransferred[8];
    char computerName[256];
};

struct VXBOXCONTROL {
    uint16_t indicatorFlags;
    uint16_t switchFlags;
    uint32_t reserve;
};

struct VXBOXSECURITY {
    uint32_t idOem;
    uint32_t fsbFirmCode;
    uint32_t ctsbFirmCode;
    uint32_t reserve;
};

// One word serves four Java fields: bits 0, 1 and 2 become booleans, and the whole word goes to
// value where the class has that field.
struct VXBOXSTATUS {
    uint32_t status;
};

#pragma pack(pop)

static_assert(sizeof(VXCHIPINFO) == 32, "VXCHIPINFO");
// The size alone would not notice two swapped members of equal width; the offsets pin chipType at
// 16, after four 4-byte words, and productYear at 22, three u16 later.
static_assert(offsetof(VXCHIPINFO, reserved) == 12 && offsetof(VXCHIPINFO, chipType) == 16 &&
                  offsetof(VXCHIPINFO, productYear) == 22 && offsetof(VXCHIPINFO, downgradeCount) == 30,
              "VXCHIPINFO");
static_assert(sizeof(VXUSBCHIPINFO) == 520, "VXUSBCHIPINFO");
static_assert(offsetof(VXUSBCHIPINFO, flashSize) == 4 && offsetof(VXUSBCHIPINFO, nodeDescription) == 8 &&
                  offsetof(VXUSBCHIPINFO, nodes) == 264,
              "VXUSBCHIPINFO");
static_assert(sizeof(VXMEMINFO) == 16 && offsetof(VXMEMINFO, free512ByteBlock) == 14, "VXMEMINFO");
static_assert(sizeof(VXSYSTEM) == 280, "VXSYSTEM");
// 8 + 4 * 2 puts the skipped bytes at 16, and 8 more put the name at 24.
static_assert(offsetof(VXSYSTEM, ipAddress) == 8 && offsetof(VXSYSTEM, notTransferred) == 16 &&
                  offsetof(VXSYSTEM, computerName) == 24,
              "VXSYSTEM");
static_assert(sizeof(VXBOXCONTROL) == 8 && offsetof(VXBOXCONTROL, reserve) == 4, "VXBOXCONTROL");
static_assert(sizeof(VXBOXSECURITY) == 16 && offsetof(VXBOXSECURITY, reserve) == 12, "VXBOXSECURITY");
static_assert(sizeof(VXBOXSTATUS) == 4, "VXBOXSTATUS");

namespace vx {

// The class names are in JNI form, with slashes between packages and a dollar sign before the
// nested class.
VX_DECLARE_RECORD(VXCHIPINFO, "com/tesk/vx/Varnix$VXCHIPINFO");
VX_DECLARE_RECORD(VXUSBCHIPINFO, "com/tesk/vx/Varnix$VXUSBCHIPINFO");
VX_DECLARE_RECORD(VXMEMINFO, "com/tesk/vx/Varnix$VXMEMINFO");
VX_DECLARE_RECORD(VXSYSTEM, "com/tesk/vx/Varnix$VXSYSTEM");
VX_DECLARE_RECORD(VXBOXCONTROL, "com/tesk/vx/Varnix$VXBOXCONTROL");
VX_DECLARE_RECORD(VXBOXSECURITY, "com/tesk/vx/Varnix$VXBOXSECURITY");
VX_DECLARE_RECORD(VXBOXSTATUS, "com/tesk/vx/Varnix$VXBOXSTATUS");

}  // namespace vx
