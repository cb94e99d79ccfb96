// Remote update: remote contexts into files and text buffers, updates from files and texts,
// the serials of an update file and executed updates with their per-item records.
#include <jni.h>

#include <algorithm>
#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/arrays.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/intref.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "frame/text.h"
#include "natives/query.h"
#include "records/remote.h"

using namespace vx;

namespace {

constexpr uint64_t kContextPerCode = 25600;  // first buffer size, per code
constexpr uint64_t kContextGrowth = 5120;    // added when the runtime answers with another count
constexpr uint32_t kMaxContextCalls = 64;

// The low 32 bits of each of the n elements, in order, read in chunks.
void copyCodes(JNIEnv* env, jlongArray list, const HeapBuffer& buffer, uint32_t n)
{
    auto* codes = reinterpret_cast<uint32_t*>(buffer.data());
    jlong chunk[256];
    for (uint32_t at = 0; at < n;) {
        const uint32_t k = std::min(n - at, uint32_t{256});
        env->GetLongArrayRegion(list, static_cast<jsize>(at), static_cast<jsize>(k), chunk);
        for (uint32_t i = 0; i < k; ++i) codes[at + i] = lo32(chunk[i]);
        at += k;
    }
}

const uint32_t* codesOf(const HeapBuffer& buffer, uint32_t n)
{
    return n ? reinterpret_cast<const uint32_t*>(buffer.data()) : nullptr;
}

}  // namespace

extern "C" {

// A null or empty code list passes none.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetRemoteContext(JNIEnv* env, jclass, jbyteArray name, jlong ctrl,
                                                                    jlong handle, jlongArray list)
{
    NativeCall call(env);
    // The file name goes to the runtime unconverted, zero-terminated; a null or empty one as none.
    ByteArrayBuffer file(env, name, ArrayUse::Terminated);
    const uint32_t n = lengthOf(env, list);
    HeapBuffer codes(size_t{n} * sizeof(uint32_t), Wipe::Yes);
    if (!file.ok() || !codes.ok()) return refuse(kNoMemory);
    copyCodes(env, list, codes, n);
    return resultToInt(VxGetRemoteContext(chars(file), lo32(ctrl), handleToRuntime(handle), codesOf(codes, n), n));
}

// The runtime answers with the number of codes once the context fits; another non-zero count
// asks for 5120 more bytes, and 0 with a needed size beyond the buffer for that size. The loop
// ends after 64 calls, when the size no longer fits in 32 bits, or when the runtime asks for more
// than the bridge allocates on its word (108, context unchanged).
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetRemoteContextBuffer(JNIEnv* env, jclass, jlong handle,
                                                                          jlong ctrl, jlongArray list,
                                                                          jobject context)
{
    NativeCall call(env);
    if (!list || !context) return refuse(kMissingArgument);
    const uint32_t n = lengthOf(env, list);
    if (n == 0) return refuse(kMissingArgument);
    HeapBuffer codes(size_t{n} * sizeof(uint32_t), Wipe::Yes);
    if (!codes.ok()) return refuse(kNoMemory);
    copyCodes(env, list, codes, n);

    const uint64_t h = handleToRuntime(handle);
    const uint32_t c = lo32(ctrl);
    uint64_t size = kContextPerCode * n;
    // The caller's codes size the first buffer; the runtime may grow it up to the limit of what
    // the bridge allocates on its word.
    const uint64_t limit = size > kMaxRuntimeSizedBuffer ? size : kMaxRuntimeSizedBuffer;
    uint32_t needed = 0;
    for (uint32_t calls = 0; calls < kMaxContextCalls && size <= UINT32_MAX && size <= limit; ++calls) {
        HeapBuffer buffer(static_cast<size_t>(size), Wipe::No);
        if (!buffer.ok()) break;
        const uint32_t result =
            VxGetRemoteContextBuffer(h, c, codesOf(codes, n), n, chars(buffer), static_cast<uint32_t>(size), &needed);
        if (result == n) {
            appendToStringBuffer(env, chars(buffer), buffer.size(), context);
            return resultToInt(result);
        }
        if (result != 0) {
            size += kContextGrowth;
        } else if (needed > size) {
            size = needed;
        } else {
            return 0;
        }
    }
    return refuse(kNoMemory);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxSetRemoteUpdate(JNIEnv* env, jclass, jbyteArray name, jlong handle)
{
    NativeCall call(env);
    ByteArrayBuffer file(env, name, ArrayUse::Terminated);
    if (!file.ok()) return refuse(kNoMemory);
    return resultToInt(VxSetRemoteUpdate(chars(file), handleToRuntime(handle)));
}

// The text goes over in its modified UTF-8 form with its length in bytes (an empty text as none);
// the runtime always receives 0 in place of ctrl.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxSetRemoteUpdateBuffer(JNIEnv* env, jclass, jlong handle, jlong,
                                                                         jstring update)
{
    NativeCall call(env);
    if (!update) return refuse(kMissingArgument);
    const Utf8Copy text(env, update);
    if (text.outcome() != Outcome::Ok) return 0;
    return resultToInt(VxSetRemoteUpdateBuffer(handleToRuntime(handle), 0, text.text(), text.length()));
}

// Every non-null element receives its record whatever the result (zeros where the runtime
// wrote none); null elements stay null.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxListRemoteUpdate(JNIEnv* env, jclass, jbyteArray name,
                                                                    jobjectArray serials)
{
    NativeCall call(env);
    if (serials && !cacheIds<VXSERIAL>(env)) return 0;
    ByteArrayBuffer file(env, name, ArrayUse::Terminated);
    const uint32_t m = lengthOf(env, serials);
    HeapBuffer records(size_t{m} * sizeof(VXSERIAL), Wipe::No);
    if (!file.ok() || !records.ok()) return refuse(kNoMemory);
    auto* list = reinterpret_cast<VXSERIAL*>(records.data());
    const uint32_t result = VxListRemoteUpdate(chars(file), m ? list : nullptr, m);
    for (uint32_t i = 0; i < m; ++i) {
        LocalRef<jobject> element(env, env->GetObjectArrayElement(serials, static_cast<jsize>(i)));
        if (element && !toJava(env, &list[i], element.get())) break;
    }
    return resultToInt(result);
}

// The runtime reads the update from a copy of `data`. `count` receives the number of result
// records whatever the result; that many output elements, at most the array's length, receive
// them (null elements new objects). Without a holder no output element is written.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxExecuteRemoteUpdate(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                       jbyteArray data, jobjectArray input,
                                                                       jobjectArray output, jobject count)
{
    NativeCall call(env);
    if ((input || output) && !cacheIds<VXFAS>(env)) return 0;
    if (count && !cacheIntRef(env)) return 0;
    const uint32_t k = lengthOf(env, input);
    const uint32_t j = lengthOf(env, output);
    ByteArrayBuffer copy(env, data, ArrayUse::Input);
    HeapBuffer in(size_t{k} * sizeof(VXFAS), Wipe::Yes);
    HeapBuffer out(size_t{j} * sizeof(VXFAS), Wipe::Yes);
    if (!copy.ok() || !in.ok() || !out.ok()) return refuse(kNoMemory);

    auto* inRecords = reinterpret_cast<VXFAS*>(in.data());
    for (uint32_t i = 0; i < k; ++i) {
        LocalRef<jobject> element(env, env->GetObjectArrayElement(input, static_cast<jsize>(i)));
        if (!fromJava(env, element.get(), &inRecords[i])) return 0;  // a null element gives zeros
    }
    auto* outRecords = reinterpret_cast<VXFAS*>(out.data());

    uint32_t stored = 0;
    const uint32_t result = VxExecuteRemoteUpdate(handleToRuntime(handle), lo32(ctrl),
                                                  copy.data(), copy.length(),
                                                  k ? inRecords : nullptr, k, j ? outRecords : nullptr, j,
                                                  count ? &stored : nullptr);
    if (!count) return resultToInt(result);
    if (!setIntRef(env, count, resultToInt(stored))) return resultToInt(result);
    if (output) fillElements(env, output, outRecords, std::min(j, stored));
    return resultToInt(result);
}

}  // extern "C"
