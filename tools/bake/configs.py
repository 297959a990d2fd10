"""Writes the three configuration property lists from their JSON sources.

Sources mirror the property lists one to one: a JSON text becomes <string>,
a whole number <integer>, a fraction <real>. A text "@name" stands for the
list of frame names of animation "name", so frame lists are written once,
in the art tables.
"""
import json
import plistlib

FILES = ("GameInfo", "ImagesInfo", "SoundsInfo")


class ConfigError(Exception):
    pass


def expand(value, animations, where):
    if isinstance(value, str) and value.startswith("@"):
        names = animations.get(value[1:])
        if names is None:
            raise ConfigError(f"{where}: no animation named {value[1:]!r}")
        return list(names)
    if isinstance(value, list):
        return [expand(v, animations, f"{where}[{i}]") for i, v in enumerate(value)]
    if isinstance(value, dict):
        return {k: expand(v, animations, f"{where}.{k}") for k, v in value.items()}
    if isinstance(value, bool) or value is None:
        raise ConfigError(f"{where}: use text or numbers, not {value!r}")
    return value


def bake_configs(folder, animations, out):
    """animations: {animation name: [frame names]}."""
    out.mkdir(parents=True, exist_ok=True)
    for name in FILES:
        source = folder / f"{name}.json"
        try:
            data = json.loads(source.read_text())
        except (OSError, ValueError) as err:
            raise ConfigError(f"{source}: {err}") from err
        plist = expand(data, animations, name)
        (out / f"{name}.plist").write_bytes(plistlib.dumps(plist, sort_keys=False))
