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
