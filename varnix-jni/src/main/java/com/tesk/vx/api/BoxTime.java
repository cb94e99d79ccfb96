package com.tesk.vx.api;

import com.tesk.vx.Varnix;
import java.time.Instant;
import java.util.Objects;

/**
 * The three clocks of a box. Immutable and safe to share between threads.
 *
 * @param certifiedTime the certified time, against which entries expire
 * @param boxTime the box's own clock
 * @param systemTime the host's clock as the runtime sees it
 */
public record BoxTime(Instant certifiedTime, Instant boxTime, Instant systemTime) {
    /**
     * Checks the components.
     *
     * @param certifiedTime the certified time, against which entries expire
     * @param boxTime the box's own clock
     * @param systemTime the host's clock as the runtime sees it
     * @throws NullPointerException if a time is null
     */
    public BoxTime {
        Objects.requireNonNull(certifiedTime, "certifiedTime");
        Objects.requireNonNull(boxTime, "boxTime");
        Objects.requireNonNull(systemTime, "systemTime");
    }

    static BoxTime of(Varnix.VXBOXTIME t) {
        return new BoxTime(Calls.instant(t.vxCertifiedTime.secondsSince01_01_2000),
                Calls.instant(t.vxBoxTime.secondsSince01_01_2000), Calls.instant(t.vxSystemTime.secondsSince01_01_2000));
    }
}
