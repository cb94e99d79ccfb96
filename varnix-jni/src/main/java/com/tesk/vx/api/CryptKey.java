package com.tesk.vx.api;

/**
 * Which key of an access's entry a crypt operation uses, named by the encryption code and the
 * feature code that the runtime receives with the data.
 * Immutable and safe to share between threads.
 *
 * @param encryptionCode the encryption code, 0 to 4294967295
 * @param featureCode the feature code, 0 to 4294967295
 */
public record CryptKey(long encryptionCode, long featureCode) {
    /**
     * Checks that both values fit the runtime's unsigned 32-bit fields.
     *
     * @param encryptionCode the encryption code, 0 to 4294967295
     * @param featureCode the feature code, 0 to 4294967295
     * @throws IllegalArgumentException if a value is outside 0 to 4294967295
     */
    public CryptKey {
        Calls.u32("encryptionCode", encryptionCode);
        Calls.u32("featureCode", featureCode);
    }

    /**
     * A key bound to no feature.
     *
     * @param encryptionCode the encryption code, 0 to 4294967295
     * @return the key
     */
    public static CryptKey of(long encryptionCode) {
        return new CryptKey(encryptionCode, 0);
    }
}
