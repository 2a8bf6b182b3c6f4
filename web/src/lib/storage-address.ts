import { BACKEND_URL } from './backend-settings'

/**
 * Whether an address names a public object of this backend's storage (in `bucket` when given).
 * Only those are drawn as pictures: any other address would be loaded by every reader's page, a
 * tracking pixel at best, and the window's page cannot reach most of them anyway.
 */
export function isStoredObjectAddress(address: string, bucket?: string, backendUrl = BACKEND_URL): boolean {
  let url: URL
  try {
    url = new URL(address)
  } catch {
    return false
  }
  const base = new URL(backendUrl)
  // The parsed path has its dot segments resolved, so "avatars/../x" is judged as "x".
  const prefix = `${base.pathname.replace(/\/$/, '')}/storage/v1/object/public/${bucket ? `${bucket}/` : ''}`
  return (
    url.origin === base.origin &&
    url.username === '' &&
    url.password === '' &&
    url.pathname.startsWith(prefix) &&
    url.pathname.length > prefix.length
  )
}

/** A profile picture's address when it lies in the avatars bucket, the only place pictures are kept. */
export function avatarAddress(address: string | null | undefined): string | null {
  return address && isStoredObjectAddress(address, 'avatars') ? address : null
}
