/*
 * Holds the names of maps 0 to 164 as one comma-separated text and serves them by id. The text is
 * split once, on first use, and a name's place in it is its id, so adding or dropping an entry
 * anywhere but at the end shifts every id after it. MapGraph compares these names with waypoint
 * labels and destination texts, which makes their spelling matter.
 */
#include "automation/xmap/map_travel.h"

#include <string_view>

#include "world/map/tile_map.h"

namespace game {

namespace {

// Index i is map i's name as the server writes it on waypoint labels and destination lists.
constexpr std::string_view kMapNameText =
    "Làng Cỏ Lau,Đồi Gió Hú,Thung lũng Sương,Rừng Trúc Xanh,"
    "Suối Ngọc,Đèo Mây Bay,Bãi Đá Ong,Làng Hoa Cau,Đồng Lúa Vàng,"
    "Hồ Nước Biếc,Hang Dơi,Núi Đá Vôi,Thác Bạc,Cao nguyên Đỏ,"
    "Làng Bến Sỏi,Rừng Cây Khô,Đầm Lầy Tím,Vách Đá Đen,"
    "Dốc Quạ Kêu,Thung lũng Lửa,Động Nham Thạch,Nhà Mái Rạ,"
    "Nhà Cột Tre,Nhà Vòm Đất,Trạm tàu vũ trụ,Trạm tàu vũ trụ,"
    "Trạm tàu vũ trụ,Rừng Bạch Dương,Đồi Thông Reo,Làng Chài Cũ,"
    "Bờ Biển Cát Trắng,Hồ Sen Hồng,Vịnh Đá Xám,Rặng San Hô,"
    "Mũi Gió Bấc,Sa mạc Đỏ,Hẻm Núi Đá,Đồng Cỏ Khô,"
    "Thung lũng Chết,Đảo Rùa,Đảo Hạc,Bến Tàu Cũ,Đảo Rùa,"
    "Đảo Hạc,Đảo Cò,Thần điện,Tháp Chuông,Đền Đá Cổ,Sân Mây,"
    "Cổng Trời,Điện Ngọc,Hang Thủy Tinh,Đại hội võ thuật,"
    "Trại Lính,Mỏ Đồng,Mỏ Bạc,Mỏ Vàng,Lò Rèn Cổ,"
    "Doanh Trại Bắc,Doanh Trại Nam,Kho Quân Nhu,Tháp Canh,Xưởng Máy,"
    "Đồi Cát Bay,Ốc Đảo Xanh,Hồ Muối,Thành Cổ Hoang,Lăng Đá,"
    "Bến Sông Mù,Rừng Dây Leo,Suối Nước Nóng,Cánh Rừng Già,"
    "Đồi Đá Đỏ,Đầm Sen Đá,Núi Lưỡi Liềm,Vực Gió,Gò Mối,"
    "Hẻm Núi Đá,Cầu Treo,Thung lũng Mưa,Làng Bên Sông,Đồng Hoang,"
    "Mỏ Than Cũ,Đền Hoang,Siêu Thị,Quảng Trường,Sân Đấu Nhỏ,"
    "Phố Đèn Lồng,Chợ Đêm,Bến Cảng,Đồi Tre,Vườn Đào,"
    "Thành phố phía đông,Thành phố phía tây,Đường Cao Tốc,95,"
    "Khu Phế Tích,Tòa Tháp Gãy,Nhà Ga Bỏ Hoang,Cầu Vượt Đổ,"
    "Hầm Ngầm,101,Phòng Thí Nghiệm,Căn Cứ Ngầm,Bãi Phi Thuyền,"
    "Cánh đồng tuyết,Hang Băng,Núi Tuyết,Hồ Đóng Băng,Làng Tuyết,"
    "Đỉnh Bão Tuyết,Ruộng Bậc Thang,Sân Tập,Đại hội võ thuật,"
    "Cổng phi thuyền,Thị Trấn Gió,Điện Ngọc,Vườn Thượng Uyển,"
    "Đỉnh Thiên Đàng,Đấu Trường Cổ,Lôi Đài,Hang Thủy Tinh,"
    "Ngũ Hành Sơn,Ngũ Hành Sơn,Ngũ Hành Sơn,Khe Núi Hẹp,Bãi Sông Ngân,"
    "Cổng phi thuyền,Sân Thượng,Đại hội võ thuật,Đảo Hoang,"
    "Rừng Nấm,Đầm Nấm Độc,Động Nấm Khổng Lồ,Tháp Gió,"
    "Tháp Lửa,Tháp Nước,Tháp Đất,Vườn Đá,Bến Phi Thuyền,"
    "Sân Bay Cũ,Lãnh Địa Bang Hội,Lãnh Địa Bang Hội,"
    "Lãnh Địa Bang Hội,Hồ Trăng,Đồi Sao,Ngã Ba Gió,Sa mạc,"
    "Ốc Đảo Khô,Bãi Sông Ngân,Rừng đá,Dãy Cồn Cát,Giếng Cổ,"
    "Lều Du Mục,Núi Lửa Ngủ,Miệng Núi Lửa,Hang Dung Nham,Đồng Tro,"
    "Mỏ Pha Lê,Vực Pha Lê,Cổng Rừng,Rừng Rậm,Rừng nguyên thủy,"
    "Đầm Cá Sấu,Thác Nguồn";

// Empty entries are kept as empty names so that later ids hold their places. The entries "95" and
// "101" likewise fill their own ids.
std::vector<std::string> splitNames() {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = kMapNameText.find(',', start);
    // On the last name comma is npos; the count is then larger than what is left, and substr stops
    // at the end of the text.
    names.emplace_back(kMapNameText.substr(start, comma - start));
    // Tested after the name is stored, or the last one would be lost.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return names;
}

}  // namespace

const std::vector<std::string>& MapTravel::mapNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = splitNames();
  return names;
}

std::string MapTravel::mapName(int id) {
  const std::vector<std::string>& names = mapNames();
  // Id 84 gives "Siêu Thị"; -1, 165 or an id with an empty name falls through to the current map's
  // name.
  if (id >= 0 && static_cast<std::size_t>(id) < names.size() &&
      !names[static_cast<std::size_t>(id)].empty())
    return names[static_cast<std::size_t>(id)];
  // A caller cannot tell this fallback from a real match, so an id that may be unknown has to be
  // checked beforehand.
  return TileMap::state().mapName;
}

}  // namespace game
