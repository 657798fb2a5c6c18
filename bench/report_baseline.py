#!/usr/bin/python3
"""The yardstick of `palmaker report --json`: the same table (each colour's
L*, the CIEDE2000 difference of each neighbouring pair under normal vision,
protanopia, deuteranopia, tritanopia and greyscale, the smallest of each)
for every palette file named, computed with numpy over all files at once.
    bench/report_baseline.py FILE.tnp...
"""
import json
import sys

import numpy as np

# Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB.
VISIONS = {
    "normal": np.eye(3),
    "protanopia": np.array([[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "tritanopia": np.array([[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602],
                            [0.004733, 0.691367, 0.303900]]),
}
TO_XYZ = np.array([[0.4124564, 0.3575761, 0.1804375], [0.2126729, 0.7151522, 0.0721750],
                   [0.0193339, 0.1191920, 0.9503041]])
WHITE = TO_XYZ.sum(axis=1)


def read(path):
    """Description and the 13 colour values of a palette file."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    return lines[0].decode("cp437"), [int(v) for v in lines[1:14]]


def lab_of_linear(rgb):
    xyz = rgb @ TO_XYZ.T / WHITE
    d = 6 / 29
    f = np.where(xyz > d ** 3, np.cbrt(xyz), xyz / (3 * d * d) + 4 / 29)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]),
                     200 * (f[..., 1] - f[..., 2])], axis=-1)


def ciede2000(p, q):
    L1, a1, b1 = p[..., 0], p[..., 1], p[..., 2]
    L2, a2, b2 = q[..., 0], q[..., 1], q[..., 2]
    cbar = (np.hypot(a1, b1) + np.hypot(a2, b2)) / 2
    g = 0.5 * (1 - np.sqrt(cbar ** 7 / (cbar ** 7 + 25.0 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = np.hypot(a1p, b1), np.hypot(a2p, b2)
    h1p = np.degrees(np.arctan2(b1, a1p)) % 360
    h2p = np.degrees(np.arctan2(b2, a2p)) % 360
    dLp, dCp = L2 - L1, c2p - c1p
    dh = h2p - h1p
    dh = np.where(dh > 180, dh - 360, np.where(dh < -180, dh + 360, dh))
    dh = np.where(c1p * c2p == 0, 0, dh)
    dHp = 2 * np.sqrt(c1p * c2p) * np.sin(np.radians(dh / 2))
    Lbar, Cbar = (L1 + L2) / 2, (c1p + c2p) / 2
    hsum = h1p + h2p
    hbar = np.where(np.abs(h1p - h2p) > 180,
                    np.where(hsum < 360, (hsum + 360) / 2, (hsum - 360) / 2), hsum / 2)
    hbar = np.where(c1p * c2p == 0, hsum, hbar)
    t = (1 - 0.17 * np.cos(np.radians(hbar - 30)) + 0.24 * np.cos(np.radians(2 * hbar))
         + 0.32 * np.cos(np.radians(3 * hbar + 6)) - 0.20 * np.cos(np.radians(4 * hbar - 63)))
    sl = 1 + 0.015 * (Lbar - 50) ** 2 / np.sqrt(20 + (Lbar - 50) ** 2)
    sc, sh = 1 + 0.045 * Cbar, 1 + 0.015 * Cbar * t
    rt = (-2 * np.sqrt(Cbar ** 7 / (Cbar ** 7 + 25.0 ** 7))
          * np.sin(np.radians(60 * np.exp(-(((hbar - 275) / 25) ** 2)))))
    return np.sqrt((dLp / sl) ** 2 + (dCp / sc) ** 2 + (dHp / sh) ** 2
                   + rt * (dCp / sc) * (dHp / sh))


def main(paths):
    read_files = [read(p) for p in paths]
    values = np.array([[0] + [v & 0x3F3F3F for v in c] + [0x3F3F3F] for _, c in read_files],
                      dtype=np.int64).reshape(len(paths), 15)
    levels = np.stack([values & 63, (values >> 8) & 63, (values >> 16) & 63], axis=-1)
    encoded = np.round(levels * 255 / 63) / 255
    linear = np.where(encoded <= 0.04045, encoded / 12.92, ((encoded + 0.055) / 1.055) ** 2.4)
    lab = lab_of_linear(linear)
    tables = {}
    for name, matrix in VISIONS.items():
        seen = lab_of_linear(np.clip(linear @ matrix.T, 0, 1))
        tables[name] = ciede2000(seen[:, :-1], seen[:, 1:])
    grey = lab * np.array([1, 0, 0])
    tables["greyscale"] = ciede2000(grey[:, :-1], grey[:, 1:])
    out = []
    for i, (path, (description, _)) in enumerate(zip(paths, read_files)):
        out.append({
            "file": path.upper(),
            "description": description,
            "L": np.round(lab[i, :, 0], 4).tolist(),
            "visions": {v: {"neighbour_delta_e": np.round(t[i], 4).tolist(),
                            "min": round(float(t[i].min()), 4),
                            "between": [int(t[i].argmin()), int(t[i].argmin()) + 1]}
                        for v, t in tables.items()},
            "lightness_rises": bool((np.diff(lab[i, :, 0]) > 0).all()),
        })
    print(json.dumps(out, indent=2))


if __name__ == "__main__":
    main(sys.argv[1:])
