"""Rasterises SVG documents with rsvg-convert."""
import concurrent.futures
import os
import subprocess

import pngio


class RenderError(Exception):
    pass


def rasterise(svg, label):
    result = subprocess.run(["rsvg-convert", "--format=png"], input=svg,
                            capture_output=True, check=False)
    if result.returncode != 0:
        raise RenderError(f"{label}: rsvg-convert failed: {result.stderr.decode().strip()}")
    return pngio.decode(result.stdout)


def rasterise_all(jobs, workers=None):
    """jobs: list of (key, svg bytes, label); returns {key: RGBA image}."""
    workers = workers or min(16, os.cpu_count() or 2)
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = {key: pool.submit(rasterise, svg, label) for key, svg, label in jobs}
        return {key: future.result() for key, future in futures.items()}
