// Paints the special offers' pictures, each under a name that carries its hash, since the game keeps a picture for
// as long as its address is unchanged; and writes the offer document, in which each picture's name stands for its
// address.

#include "art/offers/offer_art.hpp"
#include "server_tool.hpp"

#include <functional>

namespace {

using namespace kb;

/// FNV-1a, 64 bits, as hex: enough to tell two paintings apart.
std::string hashOf(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return fmt::format("{:016x}", hash);
}

void paintOffers(const std::string& assets, const std::string& server) {
    const std::string source = assets + "/offers/special_offer.json";
    std::string document = tools::mustRead(source);
    for (const art::OfferPicture& picture : art::offerPictures()) {
        const std::string png = art::offerPicture(picture.name).encodePng();
        const std::string address = fmt::format("/offers/{}.{}.png", picture.name, hashOf(png).substr(0, 12));
        tools::mustWrite(server + address, png);
        const std::string placeholder = fmt::format("\"picture:{}\"", picture.name);
        for (std::size_t at = document.find(placeholder); at != std::string::npos; at = document.find(placeholder, at))
            document.replace(at, placeholder.size(), "\"" + address + "\"");
    }
    if (document.find("\"picture:") != std::string::npos)
        throw std::runtime_error(source + " names a picture that is not painted");
    tools::mustWrite(server + "/offers/special_offer.json", document);
}

} // namespace

int main(int argc, char** argv) { return kb::tools::run(argc, argv, paintOffers); }
