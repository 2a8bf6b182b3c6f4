import { execFileSync } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { publishRelease, releaseTrustedComment, signWithMinisign, type UpdateManifest } from './release'

describe('release publishing', () => {
  let backend: TestBackend
  let dir: string
  let installer: string
  let signatureFile: string
  // A signature file for the installer, bound to one version and system.
  const signFor = (version: string, platform: string): string => {
    const file = join(dir, `installer-${version}-${platform}.minisig`)
    writeFileSync(
      file,
      signWithMinisign(installer, join(dir, 'sec.key'), releaseTrustedComment(version, platform)),
    )
    return file
  }

  beforeAll(async () => {
    backend = await startTestBackend()
    dir = mkdtempSync(join(tmpdir(), 'release-test-'))
    execFileSync('minisign', ['-G', '-W', '-p', join(dir, 'pub.key'), '-s', join(dir, 'sec.key')], {
      stdio: 'ignore',
    })
    installer = join(dir, 'Tarmelo_1.0.9_x64-setup.exe')
    writeFileSync(installer, 'MZ installer bytes')
    signatureFile = signFor('1.0.9', 'windows-x86_64')
  })
  afterAll(async () => {
    await backend?.stop()
    rmSync(dir, { recursive: true, force: true })
  })

  it('publishes a manifest whose installer downloads and verifies against the public key', async () => {
    const pubDate = new Date('2026-12-01T10:00:00Z')
    await publishRelease(backend.serviceClient(), {
      version: '1.0.9',
      notes: 'Faster boards',
      file: installer,
      signatureFile,
      pubDate,
    })

    const res = await fetch(`${backend.url}/storage/v1/object/public/kb_releases/latest.json`)
    expect(res.headers.get('content-type')).toBe('application/json')
    const manifest = (await res.json()) as UpdateManifest
    expect(manifest).toMatchObject({
      version: '1.0.9',
      notes: 'Faster boards',
      pub_date: '2026-12-01T10:00:00.000Z',
    })
    const entry = manifest.platforms['windows-x86_64']!
    expect(entry.url).toBe(
      `${backend.url}/storage/v1/object/public/kb_releases/1.0.9/Tarmelo_1.0.9_x64-setup.exe`,
    )

    const downloaded = join(dir, 'downloaded.exe')
    writeFileSync(downloaded, Buffer.from(await (await fetch(entry.url)).arrayBuffer()))
    const sig = join(dir, 'downloaded.minisig')
    writeFileSync(sig, Buffer.from(entry.signature, 'base64'))
    expect(() =>
      execFileSync('minisign', ['-V', '-p', join(dir, 'pub.key'), '-m', downloaded, '-x', sig], {
        stdio: 'ignore',
      }),
    ).not.toThrow()
    expect(readFileSync(downloaded, 'utf8')).toBe('MZ installer bytes')
    expect(Buffer.from(entry.signature, 'base64').toString('utf8')).toContain(
      'trusted comment: version:1.0.9 platform:windows-x86_64\n',
    )
  })

  it('refuses a signature that is not bound to the version and system it is published for', async () => {
    const unbound = join(dir, 'unbound.minisig')
    execFileSync('minisign', ['-S', '-s', join(dir, 'sec.key'), '-m', installer, '-x', unbound], {
      stdio: 'ignore',
    })
    const cases = [
      { what: 'the default comment', version: '1.0.9', platform: 'windows-x86_64', file: unbound },
      { what: 'another version', version: '1.1.0', platform: 'windows-x86_64', file: signatureFile },
      { what: 'another system', version: '1.0.9', platform: 'linux-x86_64', file: signatureFile },
    ]
    for (const { what, version, platform, file } of cases) {
      await expect(
        publishRelease(backend.serviceClient(), {
          version,
          notes: '',
          file: installer,
          signatureFile: file,
          platform,
        }),
        what,
      ).rejects.toThrow(`its trusted comment must read "version:${version} platform:${platform}"`)
    }
  })

  it('refuses to publish without the service key or with a version that is not semantic', async () => {
    await expect(
      publishRelease(backend.client(), {
        version: '2.0.0',
        notes: '',
        file: installer,
        signatureFile: signFor('2.0.0', 'windows-x86_64'),
      }),
    ).rejects.toThrow(/row-level security/)
    await expect(
      publishRelease(backend.serviceClient(), {
        version: 'latest',
        notes: '',
        file: installer,
        signatureFile,
      }),
    ).rejects.toThrow(/semantic/)
    const manifest = (await (
      await fetch(`${backend.url}/storage/v1/object/public/kb_releases/latest.json`)
    ).json()) as UpdateManifest
    expect(manifest.version).toBe('1.0.9')
  })

  it('keeps the other systems of the same version and starts afresh for a new one', async () => {
    const publish = (version: string, platform: string) =>
      publishRelease(backend.serviceClient(), {
        version,
        notes: `v${version}`,
        file: installer,
        signatureFile: signFor(version, platform),
        platform,
      })
    await publish('1.0.9', 'linux-x86_64')
    const both = await (await fetch(`${backend.url}/storage/v1/object/public/kb_releases/latest.json`)).json()
    expect(Object.keys((both as UpdateManifest).platforms).sort()).toEqual(['linux-x86_64', 'windows-x86_64'])
    expect((both as UpdateManifest).platforms['linux-x86_64']!.signature).toBe(
      Buffer.from(readFileSync(join(dir, 'installer-1.0.9-linux-x86_64.minisig'), 'utf8')).toString('base64'),
    )

    const next = await publish('1.1.0', 'windows-x86_64')
    expect(Object.keys(next.platforms)).toEqual(['windows-x86_64'])
  })
})
