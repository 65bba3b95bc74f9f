#pragma once
// Heap allocations made so far by this benchmark program: FrameBench.cpp replaces the global operator new
// with a counting one (one replacement per program), and every benchmark may read the count.

long DunkAllocationCount();
