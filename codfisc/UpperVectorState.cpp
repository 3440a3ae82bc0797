/*
 * Issues the AVX vzeroupper instruction when built by GCC or Clang for x86 and the processor
 * supports AVX; other builds get an empty function.
 */
#include "UpperVectorState.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define TESSIORA_HAS_VZEROUPPER 1
#endif

namespace tessiora {

#ifdef TESSIORA_HAS_VZEROUPPER

namespace {

__attribute__((target("avx"))) void zeroUpper()
{
    _mm256_zeroupper();
}

} // namespace

void ClearUpperVectorState()
{
    // The processor is queried once, on the first call.
    static const bool hasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
    if (hasAvx)
        zeroUpper();
}

#else

void ClearUpperVectorState() {}

#endif

} // namespace tessiora
