#pragma once

// tweeny's headers use the fixed-width integer types without including <cstdint>, so every
// use of the library goes through this header.
#include <cstdint>

#include <tweeny/tweeny.h>
