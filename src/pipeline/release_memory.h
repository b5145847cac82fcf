#pragma once

// Hands the heap's free pages back to the system. The allocator keeps what a
// large result freed (most of it in the worker thread's own arena) for later
// use, so without this a window that dropped gigabytes would still hold them.
void releaseFreedMemory();
