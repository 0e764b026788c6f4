// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPumps.h"

// One function-local static, built on the first call, serves every caller.
IPump& NoPump() {
    static CNoPump pump;
    return pump;
}
