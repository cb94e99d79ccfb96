package com.tesk.vx.api;

import com.tesk.vx.Varnix;
import java.util.Objects;

/**
 * The runtime's description of the licence of a firm item. Immutable and safe to share between
 * threads.
 *
 * @param firmCode the firm item's code
 * @param idOem the OEM identifier the runtime reports for it
 * @param description the licence's description
 * @param firmItemText the firm item's text
 */
public record License(long firmCode, long idOem, String description, String firmItemText) {
    /**
     * Checks the components.
     *
     * @param firmCode the firm item's code
     * @param idOem the OEM identifier the runtime reports for it
     * @param description the licence's description
     * @param firmItemText the firm item's text
     * @throws NullPointerException if a text is null
     */
    public License {
        Objects.requireNonNull(description, "description");
        Objects.requireNonNull(firmItemText, "firmItemText");
    }

    static License of(Varnix.VXLICENSEINFO info) {
        return new License(info.firmCode, info.idOem, Calls.text(info.description),
                Calls.text(info.firmItemText));
    }
}
