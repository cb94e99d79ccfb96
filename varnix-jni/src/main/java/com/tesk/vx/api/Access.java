package com.tesk.vx.api;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.api.RuntimeVocabulary.Action;
import java.util.List;
import java.util.Objects;
import java.util.concurrent.atomic.AtomicLong;

/**
 * An open access to an entry, released by {@link #close()}: open it with
 * {@link VxRuntime#open(AccessRequest)} in a try-with-resources statement. It passes and reads
 * the runtime's numbers as the vocabulary of that {@link VxRuntime} gives them.
 *
 * <pre>{@code
 * try (Access access = runtime.open(AccessRequest.of(firmCode, productCode))) {
 *     byte[] secret = access.encrypt(CryptKey.of(7), plain);
 * }
 * }</pre>
 *
 * <p>Thread safety: safe for use by several threads at once. Every method is one runtime call
 * on the handle, and the only state is the handle itself (the vocabulary is immutable).
 * {@link #close()} releases it exactly once however many threads call it; a call racing with the
 * close may reach the runtime after the release and then fails with the runtime's code for a
 * handle that is no longer open.
 */
public final class Access implements AutoCloseable {
    private final RuntimeVocabulary vocabulary;
    private final AtomicLong handle;

    private Access(RuntimeVocabulary vocabulary, long handle) {
        this.vocabulary = vocabulary;
        this.handle = new AtomicLong(handle);
    }

    static Access open(RuntimeVocabulary vocabulary, AccessRequest request) {
        long ctrl = vocabulary.control(request.exclusive() ? Action.EXCLUSIVE_ACCESS : Action.SHARED_ACCESS);
        Varnix.VXACCESS rec = new Varnix.VXACCESS();
        rec.firmCode = request.firmCode();
        rec.productCode = request.productCode();
        rec.featureCode = request.featureCode();
        rec.vxBoxInfo.serialNumber = request.serialNumber();
        rec.vxBoxInfo.boxMask = (short) request.boxMask();
        return new Access(vocabulary, Calls.nonZero(vocabulary, "vxAccess", () -> VarnixJNI.vxAccess(ctrl, rec)));
    }

    /**
     * The runtime's handle of this access, for the raw natives of {@link VarnixJNI}.
     *
     * @return the handle, or 0 once the access is closed
     */
    public long handle() {
        return handle.get();
    }

    /**
     * Whether the access is still open, as far as this object knows.
     *
     * @return false once {@link #close()} has been called
     */
    public boolean isOpen() {
        return handle.get() != 0;
    }

    /**
     * Asks the runtime whether the box of this access is still there.
     *
     * @throws VxException if the runtime reports that it is not
     * @throws IllegalStateException if the access is closed
     */
    public void check() {
        long h = live();
        Calls.nonZero(vocabulary, "vxCheckBox", () -> VarnixJNI.vxCheckBox(h));
    }

    /**
     * Asks the runtime to validate the entry of this access again, for example against its
     * expiration time; the access stays open whatever the answer.
     *
     * @throws VxException if the runtime finds the entry no longer valid
     * @throws IllegalStateException if the access is closed, or the vocabulary lacks {@link Action#REVALIDATE}
     */
    public void revalidate() {
        long h = live();
        long ctrl = vocabulary.control(Action.REVALIDATE);
        Calls.nonZero(vocabulary, "vxRevalidateBox", () -> VarnixJNI.vxRevalidateBox(h, ctrl));
    }

    /**
     * The box that holds the entry of this access.
     *
     * @return the box's identity
     * @throws VxException if the runtime refuses the query
     * @throws IllegalStateException if the access is closed, or the vocabulary lacks {@link Action#BOX_INFO}
     */
    public Box box() {
        long h = live();
        long ctrl = vocabulary.control(Action.BOX_INFO);
        Varnix.VXBOXINFO info = new Varnix.VXBOXINFO();
        Calls.nonZero(vocabulary, "vxGetInfo", () -> VarnixJNI.vxGetInfo(h, ctrl, info));
        return Box.of(info);
    }

    /**
     * The clocks of the box that holds the entry of this access.
     *
     * @return the three clocks
     * @throws VxException if the runtime refuses the query
     * @throws IllegalStateException if the access is closed, or the vocabulary lacks {@link Action#BOX_TIME_INFO}
     */
    public BoxTime boxTime() {
        long h = live();
        long ctrl = vocabulary.control(Action.BOX_TIME_INFO);
        Varnix.VXBOXTIME time = new Varnix.VXBOXTIME();
        Calls.nonZero(vocabulary, "vxGetInfo", () -> VarnixJNI.vxGetInfo(h, ctrl, time));
        return BoxTime.of(time);
    }

    /**
     * The free memory of the box that holds the entry of this access.
     *
     * @return the free blocks by size
     * @throws VxException if the runtime refuses the query
     * @throws IllegalStateException if the access is closed, or the vocabulary lacks {@link Action#MEMORY_INFO}
     */
    public MemoryInfo memory() {
        long h = live();
        long ctrl = vocabulary.control(Action.MEMORY_INFO);
        Varnix.VXMEMINFO memory = new Varnix.VXMEMINFO();
        Calls.nonZero(vocabulary, "vxGetInfo", () -> VarnixJNI.vxGetInfo(h, ctrl, memory));
        return MemoryInfo.of(memory);
    }

    /**
     * The licences of the firm items in the box that holds the entry of this access.
     *
     * @return an unmodifiable list
     * @throws VxException if the runtime refuses the query
     * @throws IllegalStateException if the access is closed
     */
    public List<License> licenses() {
        return VxRuntime.licenses(vocabulary, live());
    }

    /**
     * Encrypts a copy of {@code data} with a key of this access's entry.
     *
     * @param key which key of the entry to use
     * @param data the plain bytes, left unchanged
     * @return a new array of the same length with the encrypted bytes
     * @throws VxException if the runtime refuses, for example when the entry lacks the key's features
     * @throws IllegalStateException if the access is closed, or the vocabulary lacks {@link Action#ENCRYPT}
     */
    public byte[] encrypt(CryptKey key, byte[] data) {
        return cryptCopy(Action.ENCRYPT, key, data);
    }

    /**
     * Decrypts a copy of {@code data} with a key of this access's entry.
     *
     * @param key the key that encrypted the data
     * @param data the encrypted bytes, left unchanged
     * @return a new array of the same length with the decrypted bytes
     * @throws VxException if the runtime refuses
     * @throws IllegalStateException if the access is closed, or the vocabulary lacks {@link Action#DECRYPT}
     */
    public byte[] decrypt(CryptKey key, byte[] data) {
        return cryptCopy(Action.DECRYPT, key, data);
    }

    /**
     * Encrypts {@code data} in place with a key of this access's entry.
     *
     * @param key which key of the entry to use
     * @param data the plain bytes, replaced by the encrypted bytes; unchanged when the runtime refuses
     * @throws VxException if the runtime refuses
     * @throws IllegalStateException if the access is closed, or the vocabulary lacks {@link Action#ENCRYPT}
     */
    public void encryptInPlace(CryptKey key, byte[] data) {
        crypt(Action.ENCRYPT, key, data);
    }

    /**
     * Decrypts {@code data} in place with a key of this access's entry.
     *
     * @param key the key that encrypted the data
     * @param data the encrypted bytes, replaced by the decrypted bytes; unchanged when the runtime refuses
     * @throws VxException if the runtime refuses
     * @throws IllegalStateException if the access is closed, or the vocabulary lacks {@link Action#DECRYPT}
     */
    public void decryptInPlace(CryptKey key, byte[] data) {
        crypt(Action.DECRYPT, key, data);
    }

    private byte[] cryptCopy(Action direction, CryptKey key, byte[] data) {
        Objects.requireNonNull(key, "key");
        byte[] copy = Objects.requireNonNull(data, "data").clone();
        crypt(direction, key, copy);
        return copy;
    }

    // vxCrypt2 writes the data back only on success, so a refused call leaves it as it was.
    private void crypt(Action direction, CryptKey key, byte[] data) {
        Objects.requireNonNull(key, "key");
        Objects.requireNonNull(data, "data");
        long h = live();
        long ctrl = vocabulary.control(direction);
        Varnix.VXCRYPT2 rec = new Varnix.VXCRYPT2();
        rec.vxBaseCrypt.encryptionCode = key.encryptionCode();
        rec.vxBaseCrypt.featureCode = key.featureCode();
        Calls.nonZero(vocabulary, "vxCrypt2", () -> VarnixJNI.vxCrypt2(h, ctrl, rec, data));
    }

    /**
     * Releases the access. Only the first call releases it; later calls do nothing.
     *
     * @throws VxException if the runtime refuses the release
     */
    @Override
    public void close() {
        long h = handle.getAndSet(0);
        if (h != 0) {
            Calls.nonZero(vocabulary, "vxRelease", () -> VarnixJNI.vxRelease(h));
        }
    }

    /**
     * The access and its handle, for logs.
     *
     * @return for example {@code Access[handle=1]}, or {@code Access[closed]}
     */
    @Override
    public String toString() {
        long h = handle.get();
        return h == 0 ? "Access[closed]" : "Access[handle=" + h + "]";
    }

    private long live() {
        long h = handle.get();
        if (h == 0) {
            throw new IllegalStateException("the access is closed");
        }
        return h;
    }
}
