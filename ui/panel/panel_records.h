#pragma once

// The list rows the panel shows are the world's.
#include "world/social.h"
