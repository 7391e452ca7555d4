// The backgrounds of Velmora, one painter per place, and the table that names
// the file each one becomes.
#pragma once

#include <array>
#include <string_view>

#include "canvas.h"

namespace velmora::back_gen {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

void PaintDarkness(Canvas& canvas);
void PaintRoomMorning(Canvas& canvas);
void PaintTownStreet(Canvas& canvas);
void PaintRiverside(Canvas& canvas);
void PaintHillSunset(Canvas& canvas);
void PaintStationEvening(Canvas& canvas);
void PaintSchoolCourtyard(Canvas& canvas);
void PaintClassroom(Canvas& canvas);
void PaintHarbour(Canvas& canvas);
void PaintArcade(Canvas& canvas);
void PaintFestivalNight(Canvas& canvas);
void PaintStarryHill(Canvas& canvas);
void PaintRainyDuskStreet(Canvas& canvas);

struct Background {
  std::string_view file;
  void (*paint)(Canvas&);
};

// back05 is not used by the story, so there is none.
inline constexpr std::array kBackgrounds{
    Background{"back00.jpg", PaintDarkness},        Background{"back01.jpg", PaintRoomMorning},
    Background{"back02.jpg", PaintTownStreet},      Background{"back03.jpg", PaintRiverside},
    Background{"back04.jpg", PaintHillSunset},      Background{"back06.jpg", PaintStationEvening},
    Background{"back07.jpg", PaintSchoolCourtyard}, Background{"back08.jpg", PaintClassroom},
    Background{"back09.jpg", PaintHarbour},         Background{"back10.jpg", PaintArcade},
    Background{"back11.jpg", PaintFestivalNight},   Background{"back12.jpg", PaintStarryHill},
    Background{"back13.jpg", PaintRainyDuskStreet},
};

}  // namespace velmora::back_gen
