// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the bench's windows on Qt's offscreen platform, unless the
// environment names another, and keeps out of the output the warning that
// platform gives for every window it shows (it cannot pass size hints on to
// a window system it does not have): a hundred lines that say nothing of the
// figures. Every other message goes where it went before. Call it before
// the application object is made.
void UseOffscreenPlatform();
