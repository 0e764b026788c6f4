#include "TestPumps.h"

IPump& NoPump() {
    static CNoPump pump;
    return pump;
}
