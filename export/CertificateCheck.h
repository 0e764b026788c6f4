// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Whether the certificates a server showed (DER, its own first) lead to
// an authority the system trusts, or the one in caFile (PEM; none when
// empty), are in force now and name host (a DNS name or an IP address).
// Answers the empty text when they do, else why not: "the certificate is
// not trusted", "... has expired", "... is for another name". The IMAP
// library leaves this check to its caller; nothing is sent to a server
// before it has passed.
[[nodiscard]] std::string CertificateProblem(const std::vector<std::string>& chain,
                                             const std::string& host, const std::string& caFile);
