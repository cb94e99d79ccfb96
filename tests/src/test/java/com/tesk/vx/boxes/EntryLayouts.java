package com.tesk.vx.boxes;

import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Rule;

/** The number and time fields of the box entry and entry information records, as documented. */
final class EntryLayouts {
    private EntryLayouts() {}

    static final int BOXINFO_SIZE = 144;
    static final int ENTRY_SIZE = 588;
    static final int ENTRY2_SIZE = 1024;

    static final Layout BOXENTRY = new Layout(ENTRY_SIZE)
            .u32("fiCtrl", 0).u32("firmCode", 4).u16s("firmAccessCounter", 8).u16s("reserve1", 10)
            .u32("firmUpdateCounter", 12).u32("firmPreciseTime", 16)
            .u32("setPios", 532).u32("productCode", 536).u32("featureMap", 540).u32("unitCounter", 544)
            .time("vxExpirationTime", 548).time("vxActivationTime", 564)
            .field("dependencyPC", 580, Rule.U8_LONG).field("dependencyFM", 581, Rule.U8_LONG)
            .field("dependencyUC", 582, Rule.U8_LONG).field("dependencyET", 583, Rule.U8_LONG)
            .field("dependencyAT", 584, Rule.U8_LONG).field("productItemRef", 586, Rule.U16_LONG);

    static final Layout BOXENTRY2 = new Layout(ENTRY2_SIZE)
            .u32("fiCtrl", 0).u32("firmCode", 4).u16s("firmAccessCounter", 8)
            .u32("firmUpdateCounter", 12).u32("firmPreciseTime", 16)
            .u32("setNativePios", 632).u32("setEffectivePios", 636).u32("setPios", 640).u32("productCode", 644)
            .u32("featureMap", 648).time("maintenancePeriodStart", 652).time("maintenancePeriodEnd", 668)
            .u32("unitCounter", 684).time("expirationTime", 688).time("activationTime", 704)
            .u32("usagePeriodLifeTime", 720).time("usagePeriodStartTime", 724).u32("licenseQuantity", 740)
            .field("dependencyPC", 796, Rule.U8_BYTE).field("dependencyFM", 797, Rule.U8_BYTE)
            .field("dependencyMP", 798, Rule.U8_BYTE).field("dependencyUC", 799, Rule.U8_BYTE)
            .field("dependencyET", 800, Rule.U8_BYTE).field("dependencyAT", 801, Rule.U8_BYTE)
            .field("productItemRef", 820, Rule.U16_LONG);

    static final Layout INTERNALENTRYINFO = new Layout(16)
            .u16s("firmItemReference", 0).u16s("productItemReference", 2).u32("firmItemType", 4)
            .u32("firmUpdateCounter", 8).u32("reserve", 12);

    static final Layout CLOUDLICENSEINFO = new Layout(1112)
            .u16s("boxMask", 0).u32("serialNumber", 4).u32("extendedSerial", 8).u32("firmCode", 12).u32("status", 16);

    static final Layout ENABLELOOKUPENTRY = new Layout(8)
            .u16s("option", 0).field("enableBlockIndex", 2, Rule.U8_BYTE).field("enableLevel", 3, Rule.U8_BYTE)
            .field("disableLevel", 4, Rule.U8_BYTE);
}
