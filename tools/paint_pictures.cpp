// Paints the pictures that are slow to paint, into the folder that the game reads them from at each start.

#include "art/city/materials.hpp"
#include "art/paint/kept_pictures.hpp"
#include "art/showroom/showroom.hpp"
#include "server_tool.hpp"

int main(int argc, char** argv) {
    using namespace kb;
    try {
        if (argc != 2) throw std::runtime_error(fmt::format("usage: {} <pictures folder>", argv[0]));
        for (const auto pictures : {art::townPictures(), art::showroom::keptPictures()}) {
            for (const art::KeptPicture& picture : pictures)
                tools::mustWrite(fmt::format("{}/{}.pixels", argv[1], picture.name), art::encodeKept(picture.paint()));
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
