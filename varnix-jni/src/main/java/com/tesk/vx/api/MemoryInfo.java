package com.tesk.vx.api;

import com.tesk.vx.Varnix;

/**
 * The free memory of a box, counted in free blocks of each size. Immutable and safe to share
 * between threads.
 *
 * @param free4ByteBlocks free blocks of 4 bytes
 * @param free8ByteBlocks free blocks of 8 bytes
 * @param free16ByteBlocks free blocks of 16 bytes
 * @param free32ByteBlocks free blocks of 32 bytes
 * @param free64ByteBlocks free blocks of 64 bytes
 * @param free128ByteBlocks free blocks of 128 bytes
 * @param free256ByteBlocks free blocks of 256 bytes
 * @param free512ByteBlocks free blocks of 512 bytes
 */
public record MemoryInfo(int free4ByteBlocks, int free8ByteBlocks, int free16ByteBlocks, int free32ByteBlocks,
        int free64ByteBlocks, int free128ByteBlocks, int free256ByteBlocks, int free512ByteBlocks) {
    /**
     * The free memory in bytes: every free block times its size.
     *
     * @return the sum over the eight block sizes
     */
    public long freeBytes() {
        return 4L * free4ByteBlocks + 8L * free8ByteBlocks + 16L * free16ByteBlocks + 32L * free32ByteBlocks
                + 64L * free64ByteBlocks + 128L * free128ByteBlocks + 256L * free256ByteBlocks
                + 512L * free512ByteBlocks;
    }

    static MemoryInfo of(Varnix.VXMEMINFO m) {
        return new MemoryInfo(Short.toUnsignedInt(m.free4ByteBlock), Short.toUnsignedInt(m.free8ByteBlock),
                Short.toUnsignedInt(m.free16ByteBlock), Short.toUnsignedInt(m.free32ByteBlock),
                Short.toUnsignedInt(m.free64ByteBlock), Short.toUnsignedInt(m.free128ByteBlock),
                Short.toUnsignedInt(m.free256ByteBlock), Short.toUnsignedInt(m.free512ByteBlock));
    }
}
