// "lamejs" is installed as a maintained fork that builds under Vite; its own declarations name
// the fork's package, so they are repeated here under the name imported.
declare module 'lamejs' {
  export class Mp3Encoder {
    constructor(channels: number, sampleRate: number, kbps: number)
    encodeBuffer(left: Int16Array, right?: Int16Array): Int8Array | Uint8Array
    flush(): Int8Array | Uint8Array
  }
}
