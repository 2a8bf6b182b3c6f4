import { render } from '@testing-library/react'
import { describe, expect, it } from 'vitest'
import { MessageContent } from '@/features/chat/components/MessageContent'
import mentionCases from '@/features/chat/composer/mention-cases.json'
import { findMentions } from '@/features/chat/composer/mentions'
import { BACKEND_URL } from '@/lib/backend-settings'

const html = (content: string) => render(<MessageContent content={content} />).container

// The server reads the same cases, so a pill is shown exactly where someone is notified.
const distinct = (names: string[]) => [...new Set(names)].sort()

describe('message text', () => {
  it('shows markup and scripts as the text they are', () => {
    const box = html('<img src=x onerror="alert(1)"> and <b>bold</b>\n\n<script>alert(2)</script>')
    expect(box.querySelector('img, script, b')).toBeNull()
    expect(box.textContent).toContain('<img src=x onerror="alert(1)">')
    expect(box.textContent).toContain('<script>alert(2)</script>')
  })

  it.each(['javascript:alert(1)', 'vbscript:x', 'data:text/html,<b>x</b>'])(
    'drops the link address %s',
    (href) => {
      const box = html(`[click](${href})`)
      expect(box.querySelector('a')).toBeNull()
      expect(box.textContent).toBe('click')
    },
  )

  it('keeps safe links, opening outside', () => {
    const link = html('[site](https://example.com)').querySelector('a')
    expect(link?.getAttribute('href')).toBe('https://example.com')
    expect(link?.getAttribute('rel')).toBe('noopener noreferrer')
  })

  it('draws pictures of our own storage only, others as their link text', () => {
    const stored = `${BACKEND_URL}/storage/v1/object/public/message-attachments/c/m/image_1.webp`
    const box = html(`![pixel](https://tracker.example/p.gif) ![plan](${stored}) ![](javascript:alert(1))`)
    expect([...box.querySelectorAll('img')].map((img) => img.getAttribute('src'))).toEqual([stored])
    const link = box.querySelector('a')
    expect(link?.textContent).toBe('pixel')
    expect(link?.getAttribute('href')).toBe('https://tracker.example/p.gif')
  })

  it('mentions stay inside the markdown: bold stays bold, addresses are no mentions', () => {
    const box = html('**hi @bob** and bob@example.com')
    const mention = box.querySelector('strong [data-mention="bob"]')
    expect(mention?.textContent).toBe('@bob')
    expect(box.querySelectorAll('[data-mention]')).toHaveLength(1)
  })

  it.each(mentionCases as [string, string[]][])(
    '%j shows pills for %j, as the mention rule reads it',
    (content, names) => {
      const pills = [...html(content).querySelectorAll('[data-mention]')]
      expect(distinct(pills.map((pill) => pill.getAttribute('data-mention') ?? ''))).toEqual(names)
      expect(pills.every((pill) => pill.textContent === `@${pill.getAttribute('data-mention')}`)).toBe(true)
      expect(distinct(findMentions(content).map((m) => m.username))).toEqual(names)
    },
  )

  it('runs right to left for a mostly Arabic message', () => {
    expect(html('مرحبا بكم جميعا hello').firstElementChild?.getAttribute('dir')).toBe('rtl')
  })
})
