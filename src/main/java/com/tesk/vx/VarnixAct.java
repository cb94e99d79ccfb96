package com.tesk.vx;

/** The value classes of software-licence control. */
public final class VarnixAct {
    private VarnixAct() {}
}
