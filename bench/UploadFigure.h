// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BenchStore.h"

#include <string>

// Uploading the whole store into an account of a Dovecot server on this
// machine, against the Maildir export of the same messages.
struct CUploadFigure {
    std::string notMeasured; // why the figure could not be taken; empty when it was
    double uploadMs = 0;     // one upload into an empty account
    double maildirMs = 0;    // the median of the Maildir exports
    [[nodiscard]] double Ratio() const { return uploadMs / maildirMs; }
};

// Starts a Dovecot of its own on 127.0.0.1 (its mail in multi-dbox in a
// temporary directory, removed afterwards), runs "quorvine-export imap" on the bench
// store (archive included, every date passing) into its empty account
// once, and "quorvine-export maildir" into a new directory beside the store
// `runs` times. Where Dovecot cannot run, says why and measures nothing.
// Throws std::runtime_error when either does not carry every message.
[[nodiscard]] CUploadFigure MeasureUpload(const CBenchStore& store, int runs);
