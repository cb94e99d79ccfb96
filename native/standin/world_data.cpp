// The simulated world the demo and the world tests meet: two boxes, their firm items and
// product items, and the certified clock's start. Edit here to change what the world holds.
#include "world.h"

namespace standin {
namespace world {

const Description& description()
{
    static const Description kWorld{
        // The certified clock starts here whenever the world is (re)started.
        {2026, 6, 1, 8, 0, 0},
        {
            Box{3, 3000042, 2, 10, 8192, -2,
                {
                    FirmItem{600011, "Harbour Ledger", "Ledger suite: desktop seats, reports, trial", 7001, 12, 4,
                             0x5EC4E7A11CE0F00Dull,
                             {
                                 // Five seats of the desktop edition, features 0 to 7.
                                 ProductItem{11, 5, 0xFF},
                                 // One reports seat, until the end of 2026.
                                 ProductItem{12, 1, 0x03, {2026, 12, 31, 23, 59, 59}},
                                 // A trial that ran out before the clock starts.
                                 ProductItem{13, 1, 0x01, {2026, 3, 31, 23, 59, 59}},
                             }},
                    FirmItem{600022, "Kestrel Charts", "Chart studio with metered exports", 7002, 3, 1,
                             0x0BADC0FFEE15600Dull,
                             {
                                 // Two seats with 500 export units.
                                 ProductItem{21, 2, 0x0F, {}, true, 500},
                             }},
                }},
            Box{1, 1234567, 1, 8, 4096, 5,
                {
                    FirmItem{600011, "Harbour Ledger", "Ledger suite: spare desktop seat", 7001, 2, 1,
                             0x5EC4E7A11CE0F00Dull,
                             {
                                 // The seat that an access gets when the first box has none left.
                                 ProductItem{11, 1, 0xFF},
                             }},
                }},
        }};
    return kWorld;
}

}  // namespace world
}  // namespace standin
