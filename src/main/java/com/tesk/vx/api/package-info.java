/**
 * An idiomatic Java layer over the raw natives of {@link com.tesk.vx.VarnixJNI}.
 *
 * <p>{@link com.tesk.vx.api.VxRuntime} lists boxes, their entries and licences;
 * {@link com.tesk.vx.api.Access} is an open access to an entry, released by
 * {@code close()} (so by try-with-resources), with the box, time, memory, licence and crypt
 * queries of that access. Answers come back as immutable records; a call the runtime refuses
 * throws the unchecked {@link com.tesk.vx.api.VxException}, which carries the runtime's
 * last-error code and its {@link com.tesk.vx.api.VxError} name.
 *
 * <p>The layer makes no licensing decision of its own: every answer is the runtime's, and the
 * only state it keeps is the handle of each open access. Each type states its thread safety.
 */
package com.tesk.vx.api;
