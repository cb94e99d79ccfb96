/**
 * An idiomatic Java layer over the raw natives of {@link com.tesk.vx.VarnixJNI}.
 *
 * <p>The application supplies the runtime's numbers in a
 * {@link com.tesk.vx.api.RuntimeVocabulary}: the control value of each action the layer performs,
 * the bits of the entry options it reads, and names for the runtime's last-error codes. They
 * belong to the runtime, and the application takes them from its runtime's documentation; the
 * layer has none of its own. {@link com.tesk.vx.api.VxRuntime#using} makes the entry point, which
 * lists boxes, their entries and licences and opens an {@link com.tesk.vx.api.Access} to an entry.
 *
 * <p>Whatever the numbers, the layer adds: release of each access by {@code close()} (so by
 * try-with-resources), exactly once; the unchecked {@link com.tesk.vx.api.VxException} for a
 * refused call, with the last-error code the call left and its name, the bridge's own
 * ({@link com.tesk.vx.api.VxError}) or the vocabulary's; answers as immutable records and
 * unmodifiable lists; arguments checked by name, null and out of range, before any runtime call;
 * and a stated thread safety on each type.
 *
 * <p>The layer makes no licensing decision of its own: every answer is the runtime's, and the
 * only state it keeps is the handle of each open access.
 */
package com.tesk.vx.api;
