export interface Size {
  width: number
  height: number
}

export interface Area extends Size {
  x: number
  y: number
}

/** The 2D transform a canvas is given (its setTransform's a, b, c, d, e, f). */
export type CanvasTransform = [a: number, b: number, c: number, d: number, e: number, f: number]

const radians = (degrees: number) => (degrees * Math.PI) / 180

/** The box a picture of this size fills once turned by `degrees`. */
export function rotatedBox({ width, height }: Size, degrees: number): Size {
  const r = radians(degrees)
  // Rounded so that a quarter turn gives whole sides, not 399.99999 of a cosine.
  const cos = Math.abs(Math.round(Math.cos(r) * 1e9) / 1e9)
  const sin = Math.abs(Math.round(Math.sin(r) * 1e9) / 1e9)
  return { width: cos * width + sin * height, height: sin * width + cos * height }
}

/**
 * Draws a picture of natural size `picture` turned by `degrees` (clockwise, as the cropper shows
 * it) into its rotated box, whose pixels are the ones the cropper's area is measured in.
 */
export function rotationTransform(picture: Size, degrees: number): CanvasTransform {
  const box = rotatedBox(picture, degrees)
  const r = radians(degrees)
  const cos = Math.cos(r)
  const sin = Math.sin(r)
  // Centre of the picture to the centre of the box, turned about it.
  const cx = picture.width / 2
  const cy = picture.height / 2
  return [cos, sin, -sin, cos, box.width / 2 - (cos * cx - sin * cy), box.height / 2 - (sin * cx + cos * cy)]
}

/** Where a point of the picture lands under a transform. */
export function transformPoint([a, b, c, d, e, f]: CanvasTransform, x: number, y: number): [number, number] {
  return [a * x + c * y + e, b * x + d * y + f]
}

/** The area held within the box, as a cropper may report one a pixel past an edge. */
export function areaWithin(area: Area, box: Size): Area {
  const x = Math.min(Math.max(0, Math.round(area.x)), Math.floor(box.width) - 1)
  const y = Math.min(Math.max(0, Math.round(area.y)), Math.floor(box.height) - 1)
  return {
    x,
    y,
    width: Math.max(1, Math.min(Math.round(area.width), Math.floor(box.width) - x)),
    height: Math.max(1, Math.min(Math.round(area.height), Math.floor(box.height) - y)),
  }
}

function loadPicture(source: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const picture = new Image()
    picture.crossOrigin = 'anonymous'
    picture.onload = () => resolve(picture)
    picture.onerror = () => reject(new Error('The picture could not be read'))
    picture.src = source
  })
}

function encode(canvas: HTMLCanvasElement, quality: number): Promise<Blob | null> {
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/webp', quality))
}

/**
 * The square the cropper showed, `side` pixels wide: the picture is drawn turned as it was shown,
 * then the reported area is cut from that. Encoded as WebP where the engine can; the blob's type
 * says what it really is. Null when the engine gives no canvas or no picture.
 */
export async function cropPicture(
  source: string,
  area: Area,
  degrees: number,
  { side = 500, quality = 0.85 } = {},
): Promise<Blob | null> {
  const picture = await loadPicture(source)
  const natural = { width: picture.naturalWidth, height: picture.naturalHeight }
  const out = document.createElement('canvas')
  out.width = side
  out.height = side
  const outContext = out.getContext('2d')
  if (!outContext) return null
  // Unturned, the area is cut from the picture itself: the canvas as large as the whole picture
  // (twelve million pixels from a camera) is drawn only when the picture was turned.
  let from: CanvasImageSource = picture
  let box: Size = natural
  if (degrees % 360 !== 0) {
    const turnedBox = rotatedBox(natural, degrees)
    const turned = document.createElement('canvas')
    turned.width = Math.round(turnedBox.width)
    turned.height = Math.round(turnedBox.height)
    const turnedContext = turned.getContext('2d')
    if (!turnedContext) return null
    turnedContext.setTransform(...rotationTransform(natural, degrees))
    turnedContext.drawImage(picture, 0, 0)
    from = turned
    box = { width: turned.width, height: turned.height }
  }
  const cut = areaWithin(area, box)
  outContext.drawImage(from, cut.x, cut.y, cut.width, cut.height, 0, 0, side, side)
  return encode(out, quality)
}
