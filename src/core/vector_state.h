#pragma once
// The processor's vector registers between the drawing and the writers. Code that uses the wide
// (256- and 512-bit) registers and returns without clearing their upper halves leaves later
// scalar floating-point code (the writers' number formatting among it) paying for every
// instruction on some processors. The paths that follow such code (a write after a repaint, the
// view's paint itself) clear that state first.

#if defined(__x86_64__) || defined(__i386__)

namespace vector_state_detail {
__attribute__((target("avx"))) inline void ZeroUpper() { __builtin_ia32_vzeroupper(); }
}  // namespace vector_state_detail

// Clears the upper halves of the vector registers where the processor has them; else nothing.
inline void ClearUpperVectorState() {
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx) vector_state_detail::ZeroUpper();
}

#else

inline void ClearUpperVectorState() {}

#endif
