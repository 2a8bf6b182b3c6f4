import {
  useCallback,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ClipboardEvent,
  type DragEvent,
  type KeyboardEvent,
} from 'react'
import { useTranslation } from 'react-i18next'
import { formatShortcut } from '@/lib/shortcuts'
import { textDirection } from '@/lib/text-direction'
import { useShortcutStore } from '@/stores/shortcut-store'
import { cn } from '@/lib/utils'
import type { MentionCandidate } from '@/features/chat/api/chat-types'
import { PendingImageStrip } from '@/features/chat/images/PendingImageStrip'
import { LiveWaveform } from '@/features/chat/voice/LiveWaveform'
import { VoiceComposerButtons } from '@/features/chat/voice/VoiceComposerButtons'
import { isVoiceShortcutTarget, registerVoiceComposer } from '@/features/chat/voice/voice-shortcut-target'
import { VoiceRecorderBar } from '@/features/chat/voice/VoiceRecorderBar'
import { ComposerFooter, FormattingToolbar } from './ComposerControls'
import { isPreparing, isSendable, type PendingImage } from './draft-store'
import { MarkdownTextarea, type MarkdownTextareaHandle } from './MarkdownTextarea'

export interface ChatInputProps {
  value: string
  onChange(value: string): void
  onSubmit(): void
  placeholder?: string
  disabled?: boolean
  isLoading?: boolean
  rows?: number
  showDictation?: boolean
  showSendButton?: boolean
  showVoiceMessage?: boolean
  onVoiceMessage?(recording: Blob, seconds: number, samples: number[]): void
  enableMarkdown?: boolean
  enableImageUpload?: boolean
  pendingImages?: PendingImage[]
  onImagesChange?(files: File[]): void
  onRemoveImage?(id: string): void
  onClearImages?(): void
  className?: string
  textareaClassName?: string
  workspaceMembers?: MentionCandidate[]
  showChannelMention?: boolean
}

const imageFiles = (files: Iterable<File>) => [...files].filter((file) => file.type.startsWith('image/'))

/** The input frame: pending pictures, formatting toolbar, the text box and the send button. */
export function ChatInput({
  value,
  onChange,
  onSubmit,
  placeholder,
  disabled = false,
  isLoading = false,
  rows = 2,
  showDictation = true,
  showSendButton = true,
  showVoiceMessage = false,
  onVoiceMessage,
  enableMarkdown = false,
  enableImageUpload = false,
  pendingImages = [],
  onImagesChange,
  onRemoveImage,
  onClearImages,
  className,
  textareaClassName,
  workspaceMembers,
  showChannelMention = false,
}: ChatInputProps) {
  const { t } = useTranslation()
  const editor = useRef<MarkdownTextareaHandle>(null)
  const plain = useRef<HTMLTextAreaElement>(null)
  const [dragging, setDragging] = useState(false)
  const hadText = useRef(value !== '')
  const root = useRef<HTMLDivElement>(null)
  const dictationButton = useRef<HTMLButtonElement>(null)
  const [recorderOpen, setRecorderOpen] = useState(false)
  const [dictating, setDictating] = useState(false)
  const [transcribing, setTranscribing] = useState(false)
  const takesVoice = showVoiceMessage && !!onVoiceMessage
  const recordBinding = useShortcutStore((state) => state.getShortcut('voice_record'))
  const dictationBinding = useShortcutStore((state) => state.getShortcut('voice_transcript'))

  // Pictures still being re-encoded count: the host sends them once they are ready.
  const images = pendingImages.some((image) => isSendable(image) || isPreparing(image))
  const canSend = (value.trim() !== '' || images) && !isLoading && !disabled

  // The host hands a new handler with every draw; the memoised footer keeps one that calls the latest.
  const latestSubmit = useRef(onSubmit)
  useEffect(() => {
    latestSubmit.current = onSubmit
  })
  const submit = useCallback(() => latestSubmit.current(), [])

  // A dictated text goes after what is written, and writing goes on in the box.
  const latestValue = useRef({ value, onChange })
  useEffect(() => {
    latestValue.current = { value, onChange }
  })
  const addDictation = useCallback((text: string) => {
    const { value: current, onChange: change } = latestValue.current
    change(current ? `${current} ${text}` : text)
    requestAnimationFrame(() => (editor.current ?? plain.current)?.focus())
  }, [])
  const openRecorder = useCallback(() => setRecorderOpen(true), [])

  const recordBlocked = useRef(false)
  useEffect(() => {
    recordBlocked.current = recorderOpen || dictating || disabled || isLoading
  })
  useEffect(() => {
    const element = root.current
    if (!element || (!showDictation && !takesVoice)) return
    const unregister = registerVoiceComposer(element)
    const onKeyDown = (event: globalThis.KeyboardEvent) => {
      const shortcuts = useShortcutStore.getState()
      if (showDictation && shortcuts.matchesShortcut(event, 'voice_transcript')) {
        if (!isVoiceShortcutTarget(element)) return
        event.preventDefault()
        dictationButton.current?.click()
      } else if (takesVoice && shortcuts.matchesShortcut(event, 'voice_record')) {
        if (!isVoiceShortcutTarget(element)) return
        event.preventDefault()
        if (!recordBlocked.current) setRecorderOpen(true)
      }
    }
    window.addEventListener('keydown', onKeyDown)
    return () => {
      window.removeEventListener('keydown', onKeyDown)
      unregister()
    }
  }, [showDictation, takesVoice])

  useEffect(() => {
    // After a send empties the box, writing goes on in it.
    if (hadText.current && value === '') (editor.current ?? plain.current)?.focus()
    hadText.current = value !== ''
  }, [value])

  const submitOnEnter = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key === 'Enter' && !event.shiftKey && !event.nativeEvent.isComposing) {
      event.preventDefault()
      if (canSend) onSubmit()
    }
  }

  const voiceButtons = useMemo(
    () =>
      showDictation || takesVoice ? (
        <VoiceComposerButtons
          showRecord={takesVoice && !recorderOpen}
          recordDisabled={disabled || dictating}
          recordShortcut={formatShortcut(recordBinding)}
          onRecord={openRecorder}
          showDictation={showDictation}
          dictationDisabled={disabled || recorderOpen}
          dictationShortcut={formatShortcut(dictationBinding)}
          dictationButton={dictationButton}
          onTranscription={addDictation}
          onRecordingChange={setDictating}
          onTranscribingChange={setTranscribing}
        />
      ) : null,
    [
      showDictation,
      takesVoice,
      recorderOpen,
      disabled,
      dictating,
      recordBinding,
      dictationBinding,
      openRecorder,
      addDictation,
    ],
  )

  const takesImages = enableImageUpload && !!onImagesChange
  const onPaste = (event: ClipboardEvent<HTMLTextAreaElement>) => {
    if (!takesImages) return
    const files = imageFiles(
      [...event.clipboardData.items].map((item) => item.getAsFile()).filter((file): file is File => !!file),
    )
    if (files.length === 0) return
    event.preventDefault()
    onImagesChange?.(files)
  }
  const dragHasImages = (event: DragEvent) =>
    [...event.dataTransfer.items].some((item) => item.kind === 'file' && item.type.startsWith('image/'))

  return (
    <div
      ref={root}
      data-slot="chat-input"
      className={cn('relative flex flex-col rounded-lg border bg-background', className)}
      onDragOver={(event) => {
        if (!takesImages || !dragHasImages(event)) return
        event.preventDefault()
        setDragging(true)
      }}
      onDragLeave={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setDragging(false)
      }}
      onDrop={(event) => {
        if (!takesImages) return
        event.preventDefault()
        setDragging(false)
        const files = imageFiles(event.dataTransfer.files)
        if (files.length > 0) onImagesChange?.(files)
      }}
    >
      {pendingImages.length > 0 ? (
        <PendingImageStrip
          images={pendingImages}
          onRemove={(id) => onRemoveImage?.(id)}
          onClear={() => onClearImages?.()}
          disabled={disabled || isLoading}
        />
      ) : null}
      {enableMarkdown ? <FormattingToolbar editor={editor} disabled={disabled} /> : null}
      {recorderOpen && onVoiceMessage ? (
        <VoiceRecorderBar
          disabled={disabled || isLoading}
          onCancel={() => setRecorderOpen(false)}
          onSend={(recording, seconds, samples) => {
            setRecorderOpen(false)
            onVoiceMessage(recording, seconds, samples)
          }}
        />
      ) : dictating || transcribing ? (
        <div data-slot="dictation-waveform" className="flex min-h-15 items-center gap-2 px-3 py-2">
          <LiveWaveform
            active={dictating}
            processing={transcribing}
            height={32}
            barWidth={3}
            barGap={2}
            barRadius={2}
            sensitivity={1.5}
            className="flex-1"
          />
          {transcribing ? (
            <span className="text-xs text-muted-foreground">{t('messages.transcribing')}</span>
          ) : null}
        </div>
      ) : enableMarkdown ? (
        <MarkdownTextarea
          ref={editor}
          value={value}
          onChange={onChange}
          onKeyDown={submitOnEnter}
          onPaste={onPaste}
          placeholder={placeholder ?? t('messages.placeholder')}
          disabled={disabled}
          rows={rows}
          textareaClassName={textareaClassName}
          workspaceMembers={workspaceMembers}
          showChannelMention={showChannelMention}
        />
      ) : (
        <textarea
          ref={plain}
          value={value}
          rows={rows}
          dir={textDirection(value)}
          disabled={disabled}
          placeholder={placeholder ?? t('messages.placeholder')}
          className={cn(
            'min-h-15 w-full resize-none bg-transparent px-3 py-2 text-sm outline-none',
            textareaClassName,
          )}
          onChange={(event) => onChange(event.target.value)}
          onKeyDown={submitOnEnter}
          onPaste={onPaste}
        />
      )}
      <ComposerFooter
        editor={editor}
        disabled={disabled}
        enableMarkdown={enableMarkdown}
        showSendButton={showSendButton}
        canSend={canSend}
        busy={isLoading}
        onSubmit={submit}
        voiceButtons={voiceButtons}
      />
      {dragging ? (
        <div className="pointer-events-none absolute inset-0 flex items-center justify-center rounded-lg border-2 border-dashed border-primary bg-background/80 text-sm">
          {t('messages.dropImages')}
        </div>
      ) : null}
    </div>
  )
}
