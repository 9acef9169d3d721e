#pragma once

#include "game/data/car_properties.hpp"

namespace kb {

/// The catalogue author's workbench: loads a document, edits every car at once, and writes it back.
struct CarData {
    float version = 1;
    CarList cardata;
    /// The document that `LoadValues` reads.
    std::string txtCD;
    /// The document that `UpdateValues` wrote.
    Json _carDynamicData;

    /// Sorts by category, then by garage number.
    void LoadValues();
    void UpdateValues();
    void CopyJSONToClipBoard();

    /// The car's position, from 1, among the cars of its category; 0 for an unknown car.
    int GetVehicleIndexinCategory(const std::string& carName) const;

    /// Prices every colour, decal, rim, spoiler and neon, but not police decals or the spectrums.
    void setVideoAndCoins(int video, int coins);
    void setColorPalletteValuse(int video, int coins);
    void setDecalValuse(int video, int coins);
    void setRimValuse(int video, int coins);
    void setSpoilerValuse(int video, int coins);
    void setNeonValuse(int video, int coins);
    void setColorSpecValues(int video, int coin);
    void setNeonSpecValuse(int video, int coin);

    /// Takes the upgrade ladders off every car.
    void MigrateSpeedAndHealthData();
    /// Gives every car that is sold for coins a video unlock and a one-video test drive.
    void FixTestDrive();

private:
    void setPrices(PriceList _DynamicCarProperties::*prices, CustomOptionPricing price);
};

} // namespace kb
