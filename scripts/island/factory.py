"""The factory's service: the conversions of raw into refined materials on the wall clock."""
from island.common import find


def extend(scene):
    services = find(scene["objects"], "GameServices")
    # Each recipe: the raw material, what it becomes, and the seconds a unit takes.
    recipes = [("Wood", "Planks", 2), ("Stone", "Bricks", 10), ("Ore", "Ingot", 30)]
    services["children"].append({"name": "Factory", "components": [{"type": "FactoryManager", "_recipes": [
        {"_sourceMaterial": s, "_targetMaterial": t, "_conversionDuration": d} for s, t, d in recipes]}]})
