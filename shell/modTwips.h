#pragma once

// The windows were laid out in twips; one pixel is 15 twips on the 96 dpi
// screen they were drawn for.
namespace modTwips {

constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

}
