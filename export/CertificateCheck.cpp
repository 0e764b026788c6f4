// SPDX-License-Identifier: GPL-3.0-or-later
#include "CertificateCheck.h"

#include <gnutls/gnutls.h>
#include <gnutls/x509.h>
#include <memory>

namespace {

// Decides whether a server's certificate chain can be relied on and puts the reason into words
// when it cannot. CertificateProblem fills a GnuTLS trust list with the system's authorities and
// the caller's own file, imports the chain into CCertificates, and has GnuTLS verify it against
// the list and the host name in one call. The status bits that come back go through WhyNot, which
// turns them into one sentence. The trust list and the certificates belong to local owners, so
// each early return frees what was made up to there.
struct CTrustListDeleter {
    void operator()(gnutls_x509_trust_list_st* list) const {
        // The 1 also frees the authorities loaded into the list, not just the list itself.
        gnutls_x509_trust_list_deinit(list, 1);
    }
};
using CTrustList = std::unique_ptr<gnutls_x509_trust_list_st, CTrustListDeleter>;

// The certificates of the chain, freed together.
class CCertificates {
public:
    CCertificates() = default;
    // A copy would hold the same handles, and both destructors would free them.
    CCertificates(const CCertificates&) = delete;
    CCertificates& operator=(const CCertificates&) = delete;
    ~CCertificates() {
        for (gnutls_x509_crt_t certificate : m_certificates)
            gnutls_x509_crt_deinit(certificate);
    }

    // On failure the new handle is freed here and nothing is added, so m_certificates holds only
    // imported certificates.
    bool Add(const std::string& der) {
        gnutls_x509_crt_t certificate = nullptr;
        if (gnutls_x509_crt_init(&certificate) < 0)
            return false;
        // The cast only satisfies the datum's non-const pointer; the import reads the bytes and
        // does not change them.
        gnutls_datum_t data{reinterpret_cast<unsigned char*>(const_cast<char*>(der.data())),
                            static_cast<unsigned>(der.size())};
        if (gnutls_x509_crt_import(certificate, &data, GNUTLS_X509_FMT_DER) < 0) {
            gnutls_x509_crt_deinit(certificate);
            return false;
        }
        m_certificates.push_back(certificate);
        return true;
    }

    [[nodiscard]] gnutls_x509_crt_t* Data() { return m_certificates.data(); }
    [[nodiscard]] unsigned Size() const { return static_cast<unsigned>(m_certificates.size()); }

private:
    std::vector<gnutls_x509_crt_t> m_certificates;
};

// Several bits can be set at once and the first match wins: a certificate both expired and for
// another name is reported as expired. Bits without a sentence of their own end in the last,
// general one.
std::string WhyNot(unsigned status) {
    if ((status & GNUTLS_CERT_EXPIRED) != 0)
        return "the server's certificate has expired";
    if ((status & GNUTLS_CERT_NOT_ACTIVATED) != 0)
        return "the server's certificate is not valid yet";
    if ((status & GNUTLS_CERT_UNEXPECTED_OWNER) != 0)
        return "the server's certificate is for another name";
    if ((status & GNUTLS_CERT_REVOKED) != 0)
        return "the server's certificate has been revoked";
    if ((status & (GNUTLS_CERT_SIGNER_NOT_FOUND | GNUTLS_CERT_SIGNER_NOT_CA)) != 0)
        return "the server's certificate is not signed by an authority this system trusts "
               "(give --ca-file for a private one)";
    return "the server's certificate is not trusted";
}

} // namespace

std::string CertificateProblem(const std::vector<std::string>& chain, const std::string& host,
                               const std::string& caFile) {
    if (chain.empty())
        return "the server showed no certificate";
    gnutls_x509_trust_list_t raw = nullptr;
    if (gnutls_x509_trust_list_init(&raw, 0) < 0)
        return "the certificate check could not be set up";
    const CTrustList list(raw);
    // Failing to read the system's authorities is fatal only without a caFile, since the file
    // alone can supply the authority.
    if (gnutls_x509_trust_list_add_system_trust(list.get(), 0, 0) < 0 && caFile.empty())
        return "this system's trusted authorities could not be read";
    // The call returns how many authorities it added, so zero, a file without any, is refused like
    // an error.
    if (!caFile.empty() && gnutls_x509_trust_list_add_trust_file(
                               list.get(), caFile.c_str(), nullptr, GNUTLS_X509_FMT_PEM, 0, 0) <= 0)
        return caFile + " holds no certificate authority that can be read";
    CCertificates certificates;
    for (const std::string& der : chain) {
        if (!certificates.Add(der))
            return "the server's certificate cannot be read";
    }
    // A size of 0 tells GnuTLS that the name ends at its null byte, hence c_str() above.
    gnutls_typed_vdata_st name{GNUTLS_DT_DNS_HOSTNAME,
                               reinterpret_cast<unsigned char*>(const_cast<char*>(host.c_str())),
                               0};
    unsigned status = 0;
    // A negative result means that the check itself did not run; a rejected chain still returns
    // success, with the reasons in status. Both must be looked at.
    if (gnutls_x509_trust_list_verify_crt2(list.get(), certificates.Data(), certificates.Size(),
                                           &name, 1, 0, &status, nullptr) < 0)
        return "the server's certificate could not be checked";
    return status == 0 ? std::string() : WhyNot(status);
}
