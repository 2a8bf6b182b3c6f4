import { execFileSync } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { basename, join } from 'node:path'
import type { SupabaseClient } from '@supabase/supabase-js'

export const RELEASE_BUCKET = 'kb_releases'
export const MANIFEST_NAME = 'latest.json'
export const DEFAULT_PLATFORM = 'windows-x86_64'
// The updater looks every hour; a short lifetime lets a new release show up soon after publishing.
const MANIFEST_CACHE_SECONDS = '60'
// A version's installer never changes once published.
const INSTALLER_CACHE_SECONDS = '31536000'
const SEMVER = /^\d+\.\d+\.\d+(-[0-9A-Za-z.-]+)?(\+[0-9A-Za-z.-]+)?$/

export interface UpdateManifest {
  version: string
  notes: string
  pub_date: string
  platforms: Record<string, { url: string; signature: string }>
}

export interface ReleaseInput {
  version: string
  notes: string
  /** The installer to publish. */
  file: string
  /** Its minisign signature file (".minisig"), as made by the release process. */
  signatureFile: string
  platform?: string
  pubDate?: Date
}

/**
 * The trusted comment that binds a signed file to its release: the updater installs a file only
 * when its verified comment names the version and the system the manifest offers it for, so an
 * older signed file cannot be offered again as a newer version or for another system.
 */
export function releaseTrustedComment(version: string, platform: string): string {
  return `version:${version} platform:${platform}`
}

/** Signs a file with a password-less minisign secret key and answers the signature file's text. */
export function signWithMinisign(file: string, secretKey: string, trustedComment: string): string {
  const dir = mkdtempSync(join(tmpdir(), 'tarmelo-sign-'))
  try {
    const out = join(dir, 'file.minisig')
    execFileSync('minisign', ['-S', '-s', secretKey, '-m', file, '-x', out, '-t', trustedComment], {
      stdio: ['ignore', 'ignore', 'pipe'],
    })
    return readFileSync(out, 'utf8')
  } finally {
    rmSync(dir, { recursive: true, force: true })
  }
}

/**
 * The entries the current manifest already has for this version: each system's build is
 * published on its own (Windows and Linux), and the later one must not drop the earlier.
 */
async function platformsOfVersion(
  client: SupabaseClient,
  version: string,
): Promise<UpdateManifest['platforms']> {
  const { data, error } = await client.storage.from(RELEASE_BUCKET).download(MANIFEST_NAME)
  if (error || !data) return {}
  try {
    const current = JSON.parse(await data.text()) as Partial<UpdateManifest>
    return current.version === version && typeof current.platforms === 'object' && current.platforms !== null
      ? current.platforms
      : {}
  } catch {
    return {}
  }
}

/**
 * Uploads the installer under its version and then the manifest that points to it, so the
 * manifest never names a file that is not there yet. Needs a client with the service key.
 */
export async function publishRelease(client: SupabaseClient, input: ReleaseInput): Promise<UpdateManifest> {
  if (!SEMVER.test(input.version)) throw new Error(`"${input.version}" is not a semantic version`)
  const signature = readFileSync(input.signatureFile, 'utf8')
  if (!signature.startsWith('untrusted comment:'))
    throw new Error(`${input.signatureFile} is not a minisign signature file`)
  const platform = input.platform ?? DEFAULT_PLATFORM
  const binding = releaseTrustedComment(input.version, platform)
  const trusted = /^trusted comment: (.*)$/m.exec(signature)?.[1]
  if (trusted !== binding)
    throw new Error(
      `${input.signatureFile} is not bound to this release: its trusted comment must read "${binding}" (sign with -t)`,
    )
  const bucket = client.storage.from(RELEASE_BUCKET)
  const installerPath = `${input.version}/${basename(input.file)}`
  const uploaded = await bucket.upload(installerPath, readFileSync(input.file), {
    contentType: 'application/octet-stream',
    cacheControl: INSTALLER_CACHE_SECONDS,
    upsert: true,
  })
  if (uploaded.error) throw new Error(`uploading the installer failed: ${uploaded.error.message}`)
  const manifest: UpdateManifest = {
    version: input.version,
    notes: input.notes,
    pub_date: (input.pubDate ?? new Date()).toISOString(),
    platforms: {
      ...(await platformsOfVersion(client, input.version)),
      [platform]: {
        url: bucket.getPublicUrl(installerPath).data.publicUrl,
        signature: Buffer.from(signature, 'utf8').toString('base64'),
      },
    },
  }
  const written = await bucket.upload(MANIFEST_NAME, JSON.stringify(manifest, null, 2), {
    contentType: 'application/json',
    cacheControl: MANIFEST_CACHE_SECONDS,
    upsert: true,
  })
  if (written.error) throw new Error(`uploading ${MANIFEST_NAME} failed: ${written.error.message}`)
  return manifest
}
