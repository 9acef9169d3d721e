// Paints the pictures of the games in assets/promo/games.json, and writes the page that their links lead to.

#include "art/promo/promo_art.hpp"
#include "server_tool.hpp"

namespace {

using namespace kb;

constexpr int kPosterHeight = 720;
constexpr int kTileSide = 360;

constexpr const char* kPageHead = R"(<!doctype html>
<meta charset="utf-8">
<title>More games</title>
<body style="font: 20px Inter, sans-serif; color: #F7F9FC; background: #14213D; margin: 3em auto; max-width: 40em">
<p>These games are made up: they fill the places where a phone would show adverts.</p>
)";

// Goes through the list once, writing two pictures for each game and adding its section to the
// page, which is held in memory until the end.
void paintPromotions(const std::string& assets, const std::string& server) {
    const std::string list = assets + "/promo/games.json";
    std::string page = kPageHead;
    for (const Json& game : Json::parse(tools::mustRead(list), list).items()) {
        const std::string id = game["id"].asText();
        const std::string title = game["title"].asText();
        // The id names both picture files and the section's anchor, so two games with one id would
        // overwrite each other's pictures.
        tools::mustWrite(fmt::format("{}/promo/{}.png", server, id), art::promoTile(id, title, kTileSide).encodePng());
        tools::mustWrite(fmt::format("{}/promo/{}_poster.png", server, id),
                         art::promoPoster(id, kPosterHeight).encodePng());
        // The picture's address is relative, as the page lies in the same promo folder as the
        // posters.
        page +=
            fmt::format("<h2 id=\"{0}\">{1}</h2>\n<p>{2}</p>\n<img src=\"{0}_poster.png\" alt=\"\" width=\"100%\">\n",
                        id, title, game["tagline"].asText());
    }
    // Written last: when a picture can't be written, mustWrite throws and the page is left as it
    // was.
    tools::mustWrite(server + "/promo/games.html", page);
}

} // namespace

int main(int argc, char** argv) { return kb::tools::run(argc, argv, paintPromotions); }
