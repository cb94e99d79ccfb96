// Box enumeration and contents: vxGetBoxes, vxGetBoxContents and vxGetBoxContents2. The caller's
// array is the capacity, counted in records; with a buffer, every element receives its record,
// zeroed beyond what the runtime filled, and only null elements are constructed. The result is
// the runtime's own, never a count the bridge interprets.
#include <jni.h>

#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/record.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "natives/query.h"
#include "records/entries.h"
#include "records/shared.h"

using namespace vx;

namespace {

using ContentsOp = uint32_t (*)(uint64_t, uint32_t, uint32_t, const void*, void*, uint32_t);

// The entries of one box (a null box passes a null address). A null or empty array asks with no
// buffer and writes nothing; otherwise the elements are written after every call or only after
// a non-zero result.
template <class Entry>
jint boxContents(JNIEnv* env, jlong handle, jlong ctrl, jlong code, jobject box, jobjectArray entries,
                 WriteBack when, ContentsOp op)
{
    const uint32_t n = lengthOf(env, entries);
    if (n && !cacheIds(env, *RecordOf<Entry>::type)) return 0;
    HeapBuffer buffer(size_t{n} * sizeof(Entry), Wipe::No);
    if (!buffer.ok()) return refuse(kNoMemory);
    WipedRecord<VXBOXINFO> boxRec;
    if (box && !fromJava(env, box, boxRec.get())) return 0;
    const uint32_t result = op(handleToRuntime(handle), lo32(ctrl), lo32(code), box ? boxRec.get() : nullptr,
                               n ? buffer.data() : nullptr, n);
    if (n && (result || when == WriteBack::Always))
        fillElements(env, entries, reinterpret_cast<const Entry*>(buffer.data()), n);
    return resultToInt(result);
}

}  // namespace

extern "C" {

// An empty array passes a valid address with a capacity of 0; a null array passes none. The
// elements are written whatever the result.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetBoxes(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                             jobjectArray boxes)
{
    NativeCall call(env);
    const uint32_t n = lengthOf(env, boxes);
    if (n && !cacheIds<VXBOXINFO>(env)) return 0;
    HeapBuffer buffer(size_t{n} * sizeof(VXBOXINFO), Wipe::No);
    if (!buffer.ok()) return refuse(kNoMemory);
    const uint32_t result = VxGetBoxes(handleToRuntime(handle), lo32(ctrl), boxes ? buffer.data() : nullptr, n);
    if (n) fillElements(env, boxes, reinterpret_cast<const VXBOXINFO*>(buffer.data()), n);
    return resultToInt(result);
}

// The elements are written only after a non-zero result.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetBoxContents(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                   jlong code, jobject box, jobjectArray entries)
{
    NativeCall call(env);
    return boxContents<VXBOXENTRY>(env, handle, ctrl, code, box, entries, WriteBack::OnSuccess, VxGetBoxContents);
}

// The elements are written whatever the result.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetBoxContents2(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                    jlong code, jobject box, jobjectArray entries)
{
    NativeCall call(env);
    return boxContents<VXBOXENTRY2>(env, handle, ctrl, code, box, entries, WriteBack::Always, VxGetBoxContents2);
}

}  // extern "C"
