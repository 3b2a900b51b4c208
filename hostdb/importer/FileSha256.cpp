#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "importer/StandInImport.h"

namespace vazod::hostdb {

std::string FileSha256(const std::string &path) {
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) throw core::Exception("não foi possível ler " + path);
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw core::Exception("SHA-256 indisponível");
    std::vector<unsigned char> buffer(1 << 16);
    std::size_t read;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0)
        EVP_DigestUpdate(context.get(), buffer.data(), read);
    if (std::ferror(file.get())) throw core::Exception("não foi possível ler " + path);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(context.get(), digest, &size);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

} // namespace vazod::hostdb
