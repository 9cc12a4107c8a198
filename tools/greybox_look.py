"""The look's passes over finished levels.

Large flat surfaces (the ground, the road, the pavements) are drawn as tiles under their
object, which keeps its collider, tag and place: each lamp at night lights only the tiles
it reaches, so a pixel of the lawn pays for the lamps near it rather than for every lamp on
the street. A tile's length is a whole number of texture copies, so the tiles meet without
a seam.
"""

# Neighbouring tiles overlap by this much (metres): edges placed by different transforms
# would leave a crack of background between them.
OVERLAP = 0.02

# Object name: (tile length in metres along x, along z; the span the tiles cover along x, z).
TILED = {
    "Ground": (20.0, 20.0, 140.0, 140.0),
    "Road": (12.0, None, 144.0, None),
    "Pavement_S": (12.0, None, 144.0, None),
    "Pavement_N": (12.0, None, 144.0, None),
}


def _tiles(obj, tile_x, tile_z, span_x, span_z):
    """Takes the drawing off `obj` and returns what draws it instead, beside it: flat tiles on
    its top (planes: boxes side by side show their sides along the seams) and, for a raised
    one, its two long sides."""
    renderer = next(c for c in obj["components"] if c["type"] == "MeshRenderer")
    obj["components"] = [c for c in obj["components"] if c is not renderer]
    px, py, pz = obj["position"]
    sx, sy, sz = obj["scale"]
    top = py + sy / 2
    nx = round(span_x / tile_x) if tile_x else 1
    nz = round(span_z / tile_z) if tile_z else 1
    wx, wz = tile_x or sx, tile_z or sz
    plane = dict(renderer, mesh="Plane")  # ten units a side
    out = [{"name": f"{obj['name']}Tile{i}_{j}",
            "position": [px - wx * nx / 2 + wx * (i + 0.5), top, pz - wz * nz / 2 + wz * (j + 0.5)],
            "scale": [(wx + OVERLAP) / 10, 1, (wz + OVERLAP) / 10], "components": [dict(plane)]}
           for i in range(nx) for j in range(nz)]
    if sy >= 0.05:
        for side, z in (("S", pz - sz / 2), ("N", pz + sz / 2)):
            out.append({"name": f"{obj['name']}Side{side}", "position": [px, py, z], "scale": [sx, sy, 0.01],
                        "components": [dict(renderer)]})
    return out


def tile_surfaces(root):
    """Tiles every object named in TILED among the children of `root` (a scene entry), at any depth."""
    children = root.get("children", [])
    tiles = []
    for child in children:
        if child.get("name") in TILED and any(c["type"] == "MeshRenderer" for c in child.get("components", [])):
            assert not child.get("rotation"), "tiles are laid unturned"
            tiles += _tiles(child, *TILED[child["name"]])
        tile_surfaces(child)
    children += tiles
    return root


def hall_lining(gp, cx, cz, w, d, wall_thick, floor_y, ceiling_y, landing_y, roof_y):
    """The wall covering of the neighbour's hall: the ground floor east of the partition
    (its face with the two doorways, the front wall either side of the door, the east wall
    and the north wall past the kitchen) and the landing upstairs east of the monitor room.
    The partition and doorways are where tools/greybox_mechanisms.py puts them."""
    south, north = cz - d / 2 + wall_thick / 2, cz + d / 2 - wall_thick / 2
    east = cx + w / 2 - wall_thick / 2
    part_x = cx - 3 + wall_thick / 2  # the partition's hall face
    room_z = cz - 1.5
    doorways = sorted([((cz - d / 2 + room_z) / 2, 1.4), (cz + 3, 1.4)])
    kitchen_x1, monitor_x1 = cx + 4.8, cx + 3.9
    surface = "plaster"
    parts = gp.lining("HallWall", cx - 1, east, south, north, floor_y, ceiling_y, surface, sides=("south",),
                      gap=("south", cx, 1.6))
    parts += gp.lining("HallWallEast", part_x, east, south, north, floor_y, ceiling_y, surface, sides=("east",))
    parts += gp.lining("HallWallNorth", kitchen_x1, east, south, north, floor_y, ceiling_y, surface,
                       sides=("north",))
    # The partition's face, between and beside its doorways (lining's gaps run along x only).
    z0 = south
    for i, (z, width) in enumerate(doorways + [(north + 0.7, 1.4)]):
        z1 = min(z - width / 2, north)
        if z1 - z0 > 0.05:
            parts.append(gp.piece(f"HallWallPartition{i}", [part_x + 0.01, (floor_y + ceiling_y) / 2, (z0 + z1) / 2],
                                  [0.02, ceiling_y - floor_y, z1 - z0], surface, cast=False))
        if z1 < north:  # over the doorway, above its 2.2 m opening
            parts.append(gp.piece(f"HallWallPartitionLintel{i}", [part_x + 0.01, (2.2 + ceiling_y) / 2, z],
                                  [0.02, ceiling_y - 2.2, width], surface, cast=False))
        z0 = z + width / 2
    parts += gp.lining("LandingWall", monitor_x1, east, south, north, landing_y, roof_y, "plaster",
                       sides=("south", "north", "east"))
    return gp.no_shadows(parts)
