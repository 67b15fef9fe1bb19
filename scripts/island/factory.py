"""The factory's service: the conversions of raw into refined materials on the wall clock."""
from island.common import find


def extend(scene):
    services = find(scene["objects"], "GameServices")
    services["children"].append({"name": "Factory", "components": [{"type": "FactoryManager"}]})
